# The scrolling background object under the X at r3, at its guest address and
# laid out as its blocks: for objects 8, 9 and 4 in turn, the object's root
# joint X and its half-length from a fresh stage scale for each bound, the
# strict band test, and the report and assertion when none covers X.
        .set    F89, -0x47F8
        .set    G, -0x47F4
        .set    F4, -0x47EC

        .text
# One object's band test, from the test of its GObj to its result.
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
1:      lfs     %f31, 0x38(%r31)
        bl      Ground_801C0498
        lfs     %f2, \factor(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        lfs     %f3, 0(%r30)
        fnmsubs %f0, %f1, %f0, %f31
        fcmpo   %cr0, %f3, %f0
        ble     \next
        bl      Ground_801C0498
        lfs     %f2, \factor(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        lfs     %f3, 0(%r30)
        fmadds  %f0, %f1, %f0, %f31
        fcmpo   %cr0, %f3, %f0
        bge     \next
        li      %r3, \index
        b       \out
        .endm

        .globl  grPelvorn_801E0A74
grPelvorn_801E0A74:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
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
        crclr   6
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x21C4
        bl      OSReport
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x1F60
        li      %r4, 2507
        addi    %r5, %r13, -0x7038
        bl      __assert
        li      %r3, -1
.Lout:
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
