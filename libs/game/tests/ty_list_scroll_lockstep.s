# The trophy list's one-row frame (the add, the stop at the target, the
# snap, the joints and the end marker that follow) and the start of a step
# (the per-frame step from the pitch and the frames, the rows' targets), at
# their guest addresses.
        .globl  _tyList_80312E88
        .globl  _tyList_80313358
        .text
        .set    BASE, 0x80312E88

        .macro  at addr
        .if     (. - start) > (\addr - BASE)
        .error  "block runs past the next one"
        .endif
        .fill   ((\addr - BASE) - (. - start)) / 4, 4, 0x60000000
        .endm

        # the matrix of the joint in r29 marked unless it keeps it or is dirty
        .macro  mark
        lwz     %r0, 0x14(%r29)
        andis.  %r4, %r0, 0x0200
        bne     99f
        andis.  %r4, %r0, 0x0080
        bne     98f
        andi.   %r4, %r0, 0x40
        bne     99f
98:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
99:
        .endm

start:
_tyList_80312E88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        lfs     %f0, 0x30(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x30(%r31)
        lis     %r4, snap@ha
        lfs     %f1, snap@l(%r4)
        fcmpu   %cr0, %f31, %f1
        bne     1f
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x30(%r31)
        b       4f
1:      lis     %r4, zero@ha
        lfs     %f1, zero@l(%r4)
        fcmpo   %cr0, %f31, %f1
        bge     2f
        lfs     %f0, 0x30(%r31)
        lfs     %f1, 0x2C(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        stfs    %f1, 0x30(%r31)
        b       4f
2:      lfs     %f0, 0x30(%r31)
        lfs     %f1, 0x2C(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     4f
        stfs    %f1, 0x30(%r31)
4:      lwz     %r0, 0x14(%r31)
        li      %r30, 0x0C
5:      lwzx    %r29, %r31, %r30
        cmplwi  %r29, 0
        beq     6f
        lfs     %f0, 0x30(%r31)
        stfs    %f0, 0x3C(%r29)
        mark
6:      bl      Toy_GetTrophyTotal
        lha     %r0, 0x26(%r31)
        addi    %r3, %r3, -1
        cmpw    %r0, %r3
        bne     7f
        lis     %r4, 0x804A
        lwz     %r29, 0x2D4C(%r4)
        cmplwi  %r29, 0
        bne     8f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A78
        li      %r4, 947
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A80
        bl      __assert
8:      lfs     %f0, 0x30(%r31)
        stfs    %f0, 0x3C(%r29)
        mark
7:      addi    %r30, %r30, 4
        cmplwi  %r30, 0x14
        blt     5b
        mr      %r3, %r31
        li      %r4, 99
        bl      _tyList_80312904
        mr      %r3, %r31
        bl      _tyList_80313464
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x80313358
_tyList_80313358:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        clrlwi  %r0, %r4, 24
        cmplwi  %r0, 0xFF
        beq     1f
        stb     %r4, 0x29E(%r31)
        stb     %r6, 0x2A1(%r31)
1:      stb     %r5, 0x29F(%r31)
        extsb   %r5, %r5
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        xoris   %r5, %r5, 0x8000
        stw     %r5, 28(%r1)
        lis     %r4, bias@ha
        lfd     %f1, bias@l(%r4)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x2A8(%r31)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x2A4(%r31)
        lbz     %r0, 0x2A1(%r31)
        li      %r30, 0
        mr      %r29, %r31
        cmplwi  %r0, 0
        beq     5f
2:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r30, %r0
        bge     9f
        lwz     %r4, 4(%r29)
        lfs     %f0, 0x30(%r4)
        stfs    %f0, 0x2C(%r29)
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        addi    %r4, %r4, 1
        mr      %r3, %r29
        bl      _tyList_80312904
        addi    %r30, %r30, 1
        addi    %r29, %r29, 52
        b       2b
5:      lbz     %r0, 0x29A(%r31)
        extsb   %r0, %r0
        cmpw    %r30, %r0
        bge     9f
        lwz     %r4, 0(%r29)
        lfs     %f0, 0x30(%r4)
        stfs    %f0, 0x2C(%r29)
        lbz     %r4, 0x29A(%r31)
        extsb   %r4, %r4
        addi    %r4, %r4, 1
        mr      %r3, %r29
        bl      _tyList_80312904
        addi    %r30, %r30, 1
        addi    %r29, %r29, 52
        b       5b
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .balign 8
bias:   .long   0x43300000, 0x80000000
snap:   .float  999.0
zero:   .float  0.0
