# Castle stage functions written from their steps at their guest addresses
# for a lockstep test: the fighter-area callback, its scaled effect, the
# position test, the wind's direction update and the joint turn. Constants
# are read through r2 from words the test writes.
        .set    BASE, 0x801D09B8
        .set    ZERO, 0x900             # 0.0, single
        .set    C03, 0x910              # 0.3, double
        .set    C02, 0x918              # 0.2, double
        .set    C005, 0x920             # 0.05, double
        .set    C14, 0x930              # 14.0, single
        .set    C10, 0x934              # 10.0, single
        .set    CM05, 0x938             # -0.5, single
        .set    C01, 0x93C              # 0.1, single
        .set    C192, 0x940             # 192.0, single
        .set    C137, 0x944             # 137.0, single
        .set    C1, 0x948               # 1.0, single
        .set    C05, 0x94C              # 0.5, single
        .set    LIMITS, 0x950           # 1.0471975803375244, single
        .set    LIMITD, 0x958           # 1.0471975430846214, double

        .text
        .globl  grCastle_801D09B8
grCastle_801D09B8:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stfd    %f31, 56(%r1)
        mr      %r31, %r4
        mr      %r30, %r5
        bl      Ground_801C0498
        lfs     %f0, C14(%r2)
        fmuls   %f31, %f0, %f1
        mr      %r3, %r31
        addi    %r4, %r1, 36
        bl      ftLib_GetPos
        mr      %r3, %r31
        addi    %r4, %r1, 24
        bl      ftLib_GetPrevPos
        lfs     %f0, 40(%r1)
        fcmpo   %cr0, %f31, %f0
        bgt     1f
        li      %r3, 0
        b       9f
1:      lfs     %f0, 28(%r1)
        fcmpo   %cr0, %f31, %f0
        bge     2f
        mr      %r3, %r31
        bl      ftLib_80086B80
        lfs     %f0, C10(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f31, 40(%r1)
        addi    %r3, %r1, 36
        bl      grCastle_801D0A9C
2:      mr      %r3, %r31
        addi    %r4, %r1, 12
        bl      ftLib_GetPosDelta
        lfs     %f0, 16(%r1)
        lfs     %f1, CM05(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0(%r30)
        lfs     %f1, C01(%r2)
        stfs    %f1, 4(%r30)
        stfs    %f0, 8(%r30)
        b       4f
3:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 8(%r30)
        stfs    %f0, 4(%r30)
        stfs    %f0, 0(%r30)
4:      li      %r3, 1
9:      lfd     %f31, 56(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        .org    0x801D0A9C - BASE
        .globl  grCastle_801D0A9C
grCastle_801D0A9C:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stfd    %f31, 16(%r1)
        fmr     %f31, %f1
        mr      %r5, %r3
        li      %r3, 30000
        li      %r4, 30
        bl      grLib_801C96F8
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x54(%r3)
        lfs     %f0, 0x24(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x24(%r3)
        lfs     %f0, 0x28(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x28(%r3)
        lfs     %f0, 0x2C(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x2C(%r3)
1:      lfd     %f31, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x801D0B0C - BASE
        .globl  grCastle_801D0B0C
grCastle_801D0B0C:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stfd    %f31, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        bl      Ground_801C0498
        lfs     %f0, C192(%r2)
        fmuls   %f31, %f0, %f1
        bl      Ground_801C0498
        lfs     %f0, C137(%r2)
        fmuls   %f2, %f0, %f1
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f31, %f0
        bge     1f
        lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f2, %f0
        ble     1f
        li      %r3, 0
        b       9f
1:      mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, 12
        bl      lb_8000B1CC
        lfs     %f0, C1(%r2)
        lfs     %f1, 4(%r31)
        fadds   %f0, %f0, %f1
        lfs     %f1, 16(%r1)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        ble     9f
        li      %r3, 1
9:      lfd     %f31, 40(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# The counter at W+0x30 has remainder 0 by \n: the Z bit of cr0.
        .macro  multiple n
        lwz     %r3, 0x6974(%r31)
        lwz     %r0, 0x30(%r3)
        li      %r4, \n
        divw    %r5, %r0, %r4
        mullw   %r5, %r5, %r4
        subf.   %r5, %r5, %r0
        .endm

        .org    0x801D0BBC - BASE
        .globl  grCastle_801D0BBC
grCastle_801D0BBC:
        stwu    %r1, -16(%r1)
        mflr    %r0
        stw     %r0, 20(%r1)
        stw     %r31, 12(%r1)
        lis     %r31, 0x804D
        lwz     %r3, 0x6974(%r31)
        lfs     %f1, 0x0C(%r3)
        lfs     %f2, 0x04(%r3)
        bl      atan2f
        lfs     %f0, 0x45E0(%r31)
        fadds   %f1, %f1, %f0
        lfd     %f0, LIMITD(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f1, LIMITS(%r2)
        b       2f
1:      fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f1, LIMITS(%r2)
        fneg    %f1, %f1
2:      frsp    %f1, %f1
        stfs    %f1, 8(%r1)
        bl      cosf
        lwz     %r3, 0x6974(%r31)
        stfs    %f1, 0x04(%r3)
        lfs     %f1, 8(%r1)
        bl      sinf
        lwz     %r3, 0x6974(%r31)
        stfs    %f1, 0x0C(%r3)
        multiple 30
        bne     3f
        bl      TUL_Randf
        lfs     %f0, C05(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        lfs     %f0, 0x45E0(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x45E0(%r31)
3:      multiple 300
        bne     5f
        lbz     %r0, 0x45E4(%r31)
        cmplwi  %r0, 0
        beq     4f
        li      %r0, 0
        stb     %r0, 0x45E4(%r31)
        b       5f
4:      bl      TUL_Randf
        lfs     %f0, C05(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        li      %r0, 1
        stb     %r0, 0x45E4(%r31)
5:      bl      TUL_Randf
        lbz     %r0, 0x45E4(%r31)
        cmplwi  %r0, 0
        beq     6f
        lfd     %f2, C03(%r2)
        lfd     %f3, C02(%r2)
        fmadd   %f1, %f2, %f1, %f3
        b       7f
6:      lfd     %f2, C005(%r2)
        fmul    %f1, %f2, %f1
7:      frsp    %f1, %f1
        lwz     %r3, 0x6974(%r31)
        stfs    %f1, 0x20(%r3)
        lwz     %r31, 12(%r1)
        lwz     %r0, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 16
        blr

# The joint in r3 turned about its y axis toward the wind at its position.
        .set    EPS, 0x960              # 9.999999747378752e-6, double
        .set    PI, 0x968               # 3.1415926292538643, double
        .set    TWOPI, 0x970            # 6.283185258507729, double

        .org    0x801D0D84 - BASE
        .globl  grCastle_801D0D84
grCastle_801D0D84:
        stwu    %r1, -112(%r1)
        mflr    %r0
        stw     %r0, 116(%r1)
        stw     %r31, 108(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        mr.     %r31, %r3
        beq     99f
        lwz     %r0, 0x14(%r31)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     1f
        rlwinm. %r4, %r0, 0, 25, 25
        beq     1f
        mr      %r3, %r31
        bl      TUL_JObjSetupMatrixSub
1:      lwz     %r0, 0x50(%r31)
        stw     %r0, 56(%r1)
        lwz     %r0, 0x60(%r31)
        stw     %r0, 60(%r1)
        lwz     %r0, 0x70(%r31)
        stw     %r0, 64(%r1)
        lwz     %r0, 0x1C(%r31)
        stw     %r0, 4(%r1)
        lwz     %r0, 0x20(%r31)
        stw     %r0, 8(%r1)
        lwz     %r0, 0x24(%r31)
        stw     %r0, 12(%r1)
        lwz     %r0, 0x28(%r31)
        stw     %r0, 16(%r1)
        addi    %r3, %r1, 56
        addi    %r4, %r1, 44
        bl      lb_800103B8
        fmr     %f31, %f1
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 48(%r1)
        addi    %r3, %r1, 44
        bl      lbVector_Normalize
        fmr     %f30, %f1
        lfs     %f1, 8(%r1)
        bl      cosf
        stfs    %f1, 32(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 36(%r1)
        lfs     %f1, 8(%r1)
        bl      sinf
        fneg    %f1, %f1
        stfs    %f1, 40(%r1)
        addi    %r3, %r1, 32
        addi    %r4, %r1, 44
        bl      lbVector_Angle
        fmr     %f29, %f1
        fabs    %f0, %f29
        lfd     %f1, EPS(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     2f
        fmr     %f1, %f29
        bl      sinf
        fmuls   %f0, %f31, %f1
        fmuls   %f0, %f30, %f0
        fabs    %f29, %f0
        addi    %r3, %r1, 32
        addi    %r4, %r1, 44
        addi    %r5, %r1, 20
        bl      PSVECCrossProduct
        lfs     %f0, 24(%r1)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, 8(%r1)
        ble     3f
        fadds   %f2, %f2, %f29
        b       4f
3:      fsubs   %f2, %f2, %f29
4:      stfs    %f2, 8(%r1)
2:      lfs     %f1, 8(%r1)
        lfd     %f0, PI(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        lfd     %f0, TWOPI(%r2)
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 8(%r1)
        b       6f
5:      fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     6f
        lfd     %f0, TWOPI(%r2)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 8(%r1)
6:      lwz     %r0, 4(%r1)
        stw     %r0, 0x1C(%r31)
        lwz     %r0, 8(%r1)
        stw     %r0, 0x20(%r31)
        lwz     %r0, 12(%r1)
        stw     %r0, 0x24(%r31)
        lwz     %r0, 16(%r1)
        stw     %r0, 0x28(%r31)
        lwz     %r0, 0x14(%r31)
        rlwinm. %r4, %r0, 0, 6, 6
        bne     7f
        rlwinm. %r4, %r0, 0, 8, 8
        bne     8f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     7f
8:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
7:      mr      %r3, %r31
        lis     %r4, 2
        bl      TUL_JObjClearFlagsAll
99:     lfd     %f29, 80(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f31, 96(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r0, 116(%r1)
        mtlr    %r0
        addi    %r1, %r1, 112
        blr
