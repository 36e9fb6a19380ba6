# The scrolling background object under the camera's interest point, at its
# guest address and laid out as its blocks: the interest X kept in f31, then
# for objects 8, 9 and 4 in turn the root joint X and the half-length from a
# fresh stage scale for each strict bound, and the assertion when none
# covers it.
        .set    F89, -0x47F8
        .set    G, -0x47F4
        .set    F4, -0x47EC

        .text
        .macro  band index, factor, next, out
        cmplwi  %r3, 0
        beq     \next
        lwz     %r31, 0x28(%r3)
        cmplwi  %r31, 0
        bne     1f
        addi    %r3, %r13, -0x7048
        li      %r4, 993
        addi    %r5, %r13, -0x7040
        bl      __assert
1:      lfs     %f30, 0x38(%r31)
        bl      Ground_801C0498
        lfs     %f2, \factor(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        fnmsubs %f0, %f1, %f0, %f30
        fcmpo   %cr0, %f31, %f0
        ble     \next
        bl      Ground_801C0498
        lfs     %f2, \factor(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        fmadds  %f0, %f1, %f0, %f30
        fcmpo   %cr0, %f31, %f0
        bge     \next
        li      %r3, \index
        b       \out
        .endm

        .globl  grPelvorn_801E08CC
grPelvorn_801E08CC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stw     %r31, 60(%r1)
        addi    %r3, %r1, 32
        bl      Camera_GetTransformInterest
        lfs     %f31, 32(%r1)
        li      %r3, 8
        bl      Ground_GetMapGObj
        band    8, F89, .Lnine, .Lout
.Lnine:
        li      %r3, 9
        bl      Ground_GetMapGObj
        band    9, F89, .Lfour, .Lout
.Lfour:
        li      %r3, 4
        bl      Ground_GetMapGObj
        band    4, F4, .Lnone, .Lout
.Lnone:
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x1F60
        li      %r4, 2476
        addi    %r5, %r13, -0x7038
        bl      __assert
        li      %r3, -1
.Lout:
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lfd     %f30, 64(%r1)
        lwz     %r31, 60(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
