# The parasol's opening check and entries, its physics, the parasol fall's
# input callback and the damage fall's entry at their guest addresses,
# written from their steps, with the opening's animation end and input
# chain and the falls' entries and the special fall's input; 0.0, 1.0 and
# 10.0 in the small data where the tests put them.
        .globl  ftCo_800CEE70, ft_800CEF08, ftCo_800CEFE0, ftCo_ItemParasolOpen_Phys
        .globl  ftCo_ItemParasolOpen_Anim, ftCo_ItemParasolOpen_IASA, ftCo_800CF280, ftCo_ItemParasolFall_IASA
        .globl  ftCo_800CF3C8, ftCo_ItemParasolFallSpecial_IASA, ftCo_800CF4DC
        .text
        .set    ZERO, -0x7E00
        .set    ONE, -0x7DFC
        .set    TEN, -0x7DF8
        .set    BASE, 0x800CEE70
start:
ftCo_800CEE70:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2221(%r4)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     1f
        lbz     %r0, 0x2221(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     2f
        lis     %r5, 0x804D
        lwz     %r5, 0x6554(%r5)
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0x594(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
2:      lfs     %f1, 0x84(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        mr      %r3, %r31
        bl      ftGetParasolStatus
        cmpwi   %r3, 6
        bne     1f
        mr      %r3, %r31
        bl      ft_800CEF08
        li      %r3, 1
        b       3f
1:      li      %r3, 0
3:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .macro  open_entry blend
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x10(%r31)
        stw     %r0, 0x2340(%r31)
        lwz     %r4, 0x2C(%r30)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 9
        bne     1f
        lwz     %r0, 0x2238(%r4)
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 369
        b       2f
1:      li      %r4, 144
2:      mr      %r3, %r30
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, \blend(%r2)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lis     %r3, 0x804D
        lwz     %r3, 0x6554(%r3)
        lfs     %f0, 0x59C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        lbz     %r3, 0x2221(%r31)
        rlwinm  %r3, %r3, 0, 0, 30
        stb     %r3, 0x2221(%r31)
        lbz     %r3, 0x2221(%r31)
        ori     %r3, %r3, 0x08
        stb     %r3, 0x2221(%r31)
        lbz     %r3, 0x2221(%r31)
        rlwinm. %r3, %r3, 0, 30, 30
        beq     3f
        stw     %r0, 0x2104(%r31)
        lbz     %r3, 0x2221(%r31)
        rlwinm  %r3, %r3, 0, 31, 29
        stb     %r3, 0x2221(%r31)
3:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

        .org    0x800CEF08 - BASE
ft_800CEF08:
        open_entry ZERO
        .org    0x800CEFE0 - BASE
ftCo_800CEFE0:
        open_entry TEN

        .org    0x800CF0B8 - BASE
ftCo_ItemParasolOpen_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r4, 0x2C(%r31)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 35
        bne     1f
        mr      %r3, %r31
        bl      ftCo_800CF3C8
        b       9f
1:      mr      %r3, %r31
        bl      ftCo_800CF280
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .org    0x800CF0B8 + 96 - BASE

ftCo_ItemParasolOpen_IASA:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 35
        beq     4f
        bl      ftCo_SpecialAir_CheckInput
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCo_80095328
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_800C3B10
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_AttackAir_CheckItemThrowInput
        cmpwi   %r3, 0
        bne     9f
4:      mr      %r3, %r31
        bl      ftCo_800CB870
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .org    0x800CF118 + 136 - BASE

        .org    0x800CF1A0 - BASE
ftCo_ItemParasolOpen_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r4, 0x804D
        lwz     %r4, 0x6554(%r4)
        lfs     %f2, 0x590(%r4)
        lfs     %f0, 0x16C(%r31)
        lfs     %f3, 0x170(%r31)
        fmuls   %f1, %f0, %f2
        fmuls   %f2, %f3, %f2
        mr      %r3, %r31
        bl      ftCommon_Fall
        lfs     %f0, 0x620(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        lfs     %f0, 0x620(%r31)
        fneg    %f0, %f0
        b       2f
1:      lfs     %f0, 0x620(%r31)
2:      lis     %r3, 0x804D
        lwz     %r3, 0x6554(%r3)
        lfs     %f1, 0x258(%r3)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     3f
        lfs     %f0, 0x620(%r31)
        lfs     %f1, 0x174(%r31)
        lfs     %f2, 0x58C(%r3)
        fmuls   %f0, %f0, %f1
        fmuls   %f1, %f2, %f0
        lfs     %f0, 0x620(%r31)
        lfs     %f3, 0x17C(%r31)
        lfs     %f2, 0x58C(%r3)
        fmuls   %f0, %f0, %f3
        fmuls   %f2, %f2, %f0
        b       4f
3:      lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
4:      mr      %r3, %r31
        lfs     %f3, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_AccelToVelClamped
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x800CF280 - BASE
ftCo_800CF280:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 145
        li      %r5, 0x408
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x800CF2BC - BASE
ftCo_ItemParasolFall_IASA:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftCo_SpecialAir_CheckInput
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCo_80095328
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_800C3B10
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_80099A58
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_AttackAir_CheckItemThrowInput
        cmpwi   %r3, 0
        bne     9f
        lwz     %r4, 0x2C(%r31)
        lis     %r3, 0x804D
        lwz     %r3, 0x6554(%r3)
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0x598(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        mr      %r3, %r31
        bl      ft_80087988
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
        b       9f
1:      mr      %r3, %r31
        bl      ftCo_800CB870
        b       9f
2:      mr      %r3, %r31
        bl      ftCo_800CB870
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x800CF3C8 - BASE
ftCo_800CF3C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 9
        bne     1f
        lwz     %r0, 0x2238(%r4)
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 370
        b       2f
1:      li      %r4, 146
2:      li      %r5, 0x408
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .org    0x800CF3C8 + 92 - BASE

        .org    0x800CF428 - BASE
# The GObj is kept in the frame's first free word.
ftCo_ItemParasolFallSpecial_IASA:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r3, 8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, -0x514C(%r13)
        lfs     %f1, 0x624(%r4)
        lfs     %f0, 0x598(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        bl      ft_80087988
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 8(%r1)
        bl      ftCo_800968C8
        b       9f
1:      lwz     %r3, 8(%r1)
        bl      ftCo_800CB870
        b       9f
2:      lwz     %r3, 8(%r1)
        bl      ftCo_800CB870
9:      lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .org    0x800CF428 + 108 - BASE

        .org    0x800CF4DC - BASE
ftCo_800CF4DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lfs     %f1, -27272(%r2)
        lfs     %f2, -27268(%r2)
        fmr     %f3, %f1
        lwz     %r31, 0x2C(%r3)
        li      %r4, 147
        li      %r5, 1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
