# The wall-tech check, the jump input test, the wall states' entry and
# callbacks at their guest addresses, written from their steps. The tests
# place the conversion biases, 0.0, +1.0 and -1.0 at the r2 offsets below.
        .globl  ftCo_800C1D38
        .globl  ftCo_800C1E0C
        .globl  ftCo_800C1E64
        .globl  ftCo_PassiveWall_Anim
        .globl  ftCo_PassiveWall_IASA
        .globl  ftCo_PassiveWall_Phys
        .globl  ftCo_PassiveWall_Coll
        .text
        .set    BASE, 0x800C1D38
        .set    cd, -0x514C
        .set    bias, 0x1000
        .set    zero, 0x1018
        .set    ubias, 0x1020
        .set    one, 0x1028
        .set    minus_one, 0x102C
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

        # one check of the action chain: to 9f when it started an action
        .macro  check fn
        mr      %r3, %r30
        bl      \fn
        cmpwi   %r3, 0
        bne     9f
        .endm

        # ft_PlaySFX (fighter, \id, 127, 64)
        .macro  sound id
        mr      %r3, %r31
        li      %r4, \id
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        .endm

start:
ftCo_800C1D38:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 20, 20
        bne     1f
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     8f
1:      mr      %r3, %r30
        bl      ftCo_800986B0
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r31
        bl      ftCo_800C1E0C
        cmpwi   %r3, 0
        beq     2f
        li      %r4, 203
        b       3f
2:      li      %r4, 202
3:      lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 20, 20
        beq     4f
        lfs     %f1, minus_one(%r2)
        b       5f
4:      lfs     %f1, one(%r2)
5:      lwz     %r5, cd(%r13)
        lwz     %r5, 0x760(%r5)
        mr      %r3, %r30
        li      %r6, 0
        bl      ftCo_800C1E64
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32

        pad_to  0x800C1E0C
ftCo_800C1E0C:
        stwu    %r1, -24(%r1)
        lbz     %r0, 0x67E(%r3)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f0, ubias(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r4, cd(%r13)
        lfs     %f0, 0x250(%r4)
        fcmpo   %cr0, %f0, %f1
        bgt     1f
        lfs     %f1, 0x624(%r3)
        lfs     %f0, 0x70(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     1f
        li      %r3, 0
        b       2f
1:      li      %r3, 1
2:      addi    %r1, %r1, 24
        blr

        pad_to  0x800C1E64
ftCo_800C1E64:
        enter   96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        stw     %r27, 76(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        lwz     %r31, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0x2200(%r31)
        fneg    %f0, %f1
        stfs    %f0, 0x2C(%r31)
        bl      ftCommon_8007E2FC
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 20, 20
        beq     1f
        lfs     %f0, 0x7AC(%r31)
        lfs     %f1, 0x7B0(%r31)
        b       2f
1:      lfs     %f0, 0x7A4(%r31)
        lfs     %f1, 0x7A8(%r31)
2:      stfs    %f0, 0x30(%r1)
        stfs    %f1, 0x34(%r1)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x38(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x30
        bl      ftPv_SpecialN_800F1F1C
        mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, 0
        lfs     %f1, zero(%r2)
        fmr     %f2, %f1
        cmpwi   %r28, 0
        bne     3f
        lfs     %f2, one(%r2)
3:      fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        li      %r0, 254
        stb     %r0, 0x670(%r31)
        stb     %r0, 0x671(%r31)
        stw     %r28, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        stw     %r0, 0x2348(%r31)
        stw     %r27, 0x234C(%r31)
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0x30(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x24(%r1)
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0x34(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x28(%r1)
        lfs     %f0, 0xB8(%r31)
        stfs    %f0, 0x2C(%r1)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 2
        li      %r6, 0x41D
        li      %r7, 0
        addi    %r8, %r1, 0x24
        crclr   6
        bl      efAsync_Spawn
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x694(%r31)
        lfs     %f2, 0x24(%r1)
        fnmsubs %f0, %f1, %f0, %f2
        stfs    %f0, 0xB0(%r31)
        mr      %r3, %r30
        bl      ft_80081F2C
        lwz     %r3, 0x10C(%r31)
        lwz     %r3, 0x4C(%r3)
        lwz     %r4, 0x24(%r3)
        mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_800881D8
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 0
        bl      ftCommon_8007EBAC
        cmpwi   %r28, 0
        bne     4f
        sound   3
4:      mr      %r3, %r31
        li      %r4, 120
        li      %r5, 0
        bl      ftCo_800BFFD0
        lwz     %r3, cd(%r13)
        lwz     %r4, 0x764(%r3)
        mr      %r3, %r30
        bl      ftColl_8007B760
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        lwz     %r27, 76(%r1)
        leave   96

        pad_to  0x800C2028
ftCo_PassiveWall_Anim:
        open    64
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     8f
        addi    %r0, %r3, -1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     8f
        sound   8
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 203
        li      %r5, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, one(%r2)
        lfs     %f3, zero(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        li      %r0, 254
        stb     %r0, 0x671(%r31)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        lfs     %f1, one(%r2)
        bl      ftAnim_SetAnimRate
1:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 202
        bne     2f
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, 0x210(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        b       8f
2:      lfs     %f1, 0x2C(%r31)
        lfs     %f0, 0x214(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x218(%r31)
        stfs    %f0, 0x84(%r31)
        lbz     %r0, 0x1969(%r31)
        cmplwi  %r0, 0
        beq     8f
        lwz     %r0, 0x234C(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x34(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x30(%r1)
        lfd     %f1, 0x30(%r1)
        lfd     %f0, bias(%r2)
        fsubs   %f2, %f1, %f0
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x778(%r3)
        bl      powf
        lfs     %f0, 0x84(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
8:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
9:      close   64

        pad_to  0x800C2180
ftCo_PassiveWall_IASA:
        open    32
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r0, 0x67E(%r31)
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f1, 0x10(%r1)
        lfd     %f0, ubias(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x250(%r3)
        fcmpo   %cr0, %f0, %f1
        bgt     2f
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x70(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
2:      li      %r0, 1
        stw     %r0, 0x2348(%r31)
        b       9f
1:      check   ftCo_SpecialAir_CheckInput
        mr      %r3, %r30
        li      %r4, 0
        bl      ftCo_80095328
        cmpwi   %r3, 0
        bne     9f
        check   ftCo_800D7100
        check   ftCo_800C3B10
        check   ftCo_80099A58
        check   ftCo_AttackAir_CheckItemThrowInput
        check   ftCo_800D705C
        check   ftCo_800CB870
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        mr      %r3, %r30
        bl      ftCo_800CEE70
9:      close   32

        pad_to  0x800C22C0
ftCo_PassiveWall_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_CheckFallFast
        lbz     %r0, 0x221A(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        mr      %r3, %r31
        beq     1f
        bl      ftCommon_FallFast
        b       2f
1:      lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        lfs     %f1, zero(%r2)
        fmr     %f2, %f1
        lfs     %f3, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_AccelToVelClamped
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800C2348
ftCo_PassiveWall_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 0
        lis     %r4, 0x8009
        addi    %r4, %r4, 0x6CC8
        lis     %r5, 0x8008
        addi    %r5, %r5, 0x2B1C
        beq     1f
        bl      ft_80083318
        b       2f
1:      bl      ft_800831CC
2:      leave   8
