# The ready-made physics routines of action states at their guest addresses,
# written from their steps; the words between them are blr. p_ftCommonData is
# read at r13 - 0x514C, Fighter_804D6520 at r13 - 0x5180, and +0.0 at
# r2 - 0x7000, which the tests leave zero. A friction passed on is handed to
# the callee rounded to single.
        .text
        .globl  ft_80084E1C
ft_80084E1C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stfd    %f30, 32(%r1)
        stfd    %f29, 24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        fmr     %f29, %f1
        fmr     %f30, %f2
        fmr     %f31, %f3
        mr      %r3, %r31
        bl      ftCommon_CheckFallFast
        lbz     %r0, 0x221A(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_FallFast
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      lfs     %f4, 0x620(%r31)
        fabs    %f0, %f4
        fcmpo   %cr0, %f29, %f0
        cror    2, 0, 2
        bne     3f
        fmuls   %f1, %f4, %f30
        fmuls   %f2, %f4, %f31
        b       4f
3:      lfs     %f1, -0x7000(%r2)
        fmr     %f2, %f1
4:      lfs     %f3, 0x180(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_AccelToVelClamped
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lfd     %f30, 32(%r1)
        lfd     %f29, 24(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .fill   (0x80084EEC - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020

        .globl  ft_80084EEC
ft_80084EEC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        lfs     %f1, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
        .fill   (0x80084F3C - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020

        .globl  ft_80084F3C
ft_80084F3C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x128(%r31)
        lfs     %f0, 0xEC(%r31)
        fabs    %f0, %f0
        lfs     %f2, 0x118(%r31)
        fcmpo   %cr0, %f0, %f2
        bng     1f
        lwz     %r4, -0x514C(%r13)
        lfs     %f0, 0x6C(%r4)
        fmuls   %f1, %f1, %f0
1:      mr      %r3, %r31
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
        .fill   (0x80084FA8 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020

        .globl  ft_80084FA8
ft_80084FA8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x128(%r4)
        lfs     %f0, 0xEC(%r4)
        fabs    %f0, %f0
        lfs     %f2, 0x118(%r4)
        fcmpo   %cr0, %f0, %f2
        bng     1f
        lwz     %r5, -0x514C(%r13)
        lfs     %f0, 0x6C(%r5)
        fmuls   %f1, %f1, %f0
1:      lfs     %f2, 0x2C(%r4)
        bl      ft_80085030
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .fill   (0x80085004 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020

        .globl  ft_80085004
ft_80085004:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x128(%r4)
        lfs     %f2, 0x30(%r4)
        bl      ft_80085030
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .fill   (0x80085030 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_80085030
ft_80085030:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r3, 8(%r1)
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0x594(%r3)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        lfs     %f0, 0x6AC(%r3)
        lfs     %f3, 0xEC(%r3)
        fmsubs  %f0, %f0, %f2, %f3
        stfs    %f0, 0xE4(%r3)
        b       2f
1:      frsp    %f1, %f1
        bl      ftCommon_CalcGroundAccel_Deaccel
2:      lwz     %r3, 8(%r1)
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .fill   (0x80085088 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_80085088
ft_80085088:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x128(%r4)
        lfs     %f2, 0x2C(%r4)
        bl      ft_800850E0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .fill   (0x800850B4 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_800850B4
ft_800850B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x128(%r4)
        lfs     %f2, 0x30(%r4)
        bl      ft_800850E0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .fill   (0x800850E0 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_800850E0
ft_800850E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r3, 8(%r1)
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0x594(%r3)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        lfs     %f0, 0x6AC(%r3)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xEC(%r3)
        b       2f
1:      frsp    %f1, %f1
        bl      ftCommon_CalcGroundAccel_Deaccel
2:      lwz     %r3, 8(%r1)
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .fill   (0x80085134 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_80085134
ft_80085134:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0x6AC(%r4)
        lfs     %f1, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r4)
        lfs     %f0, 0x6A8(%r4)
        stfs    %f0, 0x84(%r4)
        blr

        .fill   (0x80085154 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_80085154
ft_80085154:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stfd    %f31, 16(%r1)
        stw     %r31, 12(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x6BC(%r31)
        bl      cosf
        fmr     %f31, %f1
        lfs     %f1, 0x6BC(%r31)
        bl      sinf
        lfs     %f0, 0x6AC(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        lfs     %f3, 0x6A8(%r31)
        fmuls   %f4, %f3, %f1
        fmsubs  %f4, %f2, %f31, %f4
        stfs    %f4, 0x80(%r31)
        fmuls   %f4, %f3, %f31
        fmadds  %f4, %f2, %f1, %f4
        stfs    %f4, 0x84(%r31)
        lwz     %r0, 28(%r1)
        lfd     %f31, 16(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .fill   (0x800851C0 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_800851C0
ft_800851C0:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0x6A8(%r4)
        stfs    %f0, 0x84(%r4)
        blr

        .fill   (0x800851D0 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_800851D0
ft_800851D0:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x197C(%r4)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x6A8(%r4)
        stfs    %f0, 0x84(%r4)
        blr
1:      lwz     %r5, -0x5180(%r13)
        lfs     %f1, 0x14(%r5)
        lfs     %f0, 0x6A8(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r4)
        blr

        .fill   (0x80085204 - 0x80084E1C - (. - ft_80084E1C)) / 4, 4, 0x4E800020
        .globl  ft_80085204
ft_80085204:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0x6AC(%r4)
        lfs     %f1, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r4)
        blr
        .fill   8, 4, 0x4E800020
