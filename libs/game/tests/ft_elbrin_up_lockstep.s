# Elbrin's up special at its guest addresses, written from its steps: the
# entries, the end into the special fall, the steering window and the turn,
# the ground and aerial physics of the start-up, rise and fall, the landing
# callback and the collision that arms the landing. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftEb_SpecialHi_Enter, ftEb_SpecialAirHi_Enter, ftEb_SpecialHi_Anim, ftEb_SpecialAirHi_Anim
        .globl  ftEb_SpecialHi_IASA, ftEb_SpecialAirHi_IASA, ftEb_SpecialHi_Phys, ftEb_SpecialAirHi_Phys
        .globl  ftEb_SpecialHi_80138884, ftEb_SpecialHi_Coll, ftEb_SpecialAirHi_Coll
        .text
        .set    BASE, 0x80138208
        .set    ZERO, -0x7000
        .set    ONE, -0x6FFC
        .set    MINUS_ONE, -0x6FF8
        .set    PI, -0x6FF4
        .set    HALF_TURN, -0x6FF0
        .set    QUARTER_TURN, -0x6FE8
        .include "sub24d_guest.inc"

        .macro  clear_vars
        li      %r0, 0
        stw     %r0, 0x2208(%r4)
        stw     %r0, 0x2204(%r4)
        stw     %r0, 0x2200(%r4)
        stw     %r0, 0x2210(%r4)
        .endm

        # (f3 already 0.0 when \blend is 0)
        .macro  fresh state, blend=1
        li      %r4, \state
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        .if     \blend
        lfs     %f3, ZERO(%r2)
        .endif
        bl      Fighter_ChangeMotionState
        .endm

        .macro  anim size
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        lwz     %r4, 0x2C(%r31)
        mr      %r3, %r31
        lwz     %r6, 0x2D4(%r4)
        li      %r4, 0
        li      %r5, 1
        lfs     %f1, 0x28(%r6)
        lfs     %f2, 0x2C(%r6)
        li      %r6, 0
        bl      ftCo_80096900
1:
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        # f\dst = |f\src| (a sign flip of a negative value only)
        .macro  magnitude dst, src
        fmr     \dst, \src
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, \src, %f13
        bge     77f
        fneg    \dst, \src
77:
        .endm

        .macro  iasa size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f1, 0x620(%r31)
        magnitude %f2, %f1
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        bne     3f
        lfs     %f3, 0x34(%r30)
        fcmpo   %cr0, %f2, %f3
        ble     3f
        fsubs   %f4, %f2, %f3
        lfs     %f5, ONE(%r2)
        fsub    %f5, %f5, %f3
        fdiv    %f4, %f4, %f5
        lfs     %f6, 0x38(%r30)
        fmul    %f4, %f6, %f4
        frsp    %f4, %f4
        lfs     %f7, PI(%r2)
        lfs     %f8, HALF_TURN(%r2)
        fdivs   %f7, %f7, %f8
        fmuls   %f4, %f7, %f4
        lfs     %f1, 0x620(%r31)
        lfs     %f13, ZERO(%r2)
        fcmpo   %cr0, %f1, %f13
        ble     1f
        fneg    %f4, %f4
1:
        lfs     %f9, 0x6BC(%r31)
        magnitude %f10, %f9
        magnitude %f11, %f4
        fcmpo   %cr0, %f10, %f11
        bge     3f
        stfs    %f4, 0x6BC(%r31)
3:
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r3, %r0, 0, 27, 27
        beq     5f
        li      %r3, 0
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0x2210(%r31)
        lfs     %f1, 0x620(%r31)
        magnitude %f2, %f1
        lfs     %f3, 0x30(%r30)
        fcmpo   %cr0, %f2, %f3
        ble     5f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfd     %f0, QUARTER_TURN(%r2)
        lfs     %f1, 0x2C(%r31)
        fmul    %f1, %f0, %f1
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
5:
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        leave   \size
        .endm

        # the fall phase of the fighter at r31 with the block at r30
        .macro  fall_phase
        mr      %r3, %r31
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x48(%r30)
        bl      ftCommon_Fall
        lfs     %f0, 0x174(%r31)
        lfs     %f4, 0x28(%r30)
        lfs     %f5, 0x17C(%r31)
        fmuls   %f2, %f0, %f4
        fmuls   %f3, %f5, %f4
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        bl      ftCommon_CalcSelfAccel_DriftSimple
        .endm

        # the facing rule and the fall-flag test of the fighter at r31
        .macro  facing_rule
        lfs     %f0, 0x80(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, ONE(%r2)
        bge     1f
        lfs     %f2, MINUS_ONE(%r2)
1:
        lfs     %f3, 0x2C(%r31)
        fcmpu   %cr0, %f2, %f3
        beq     2f
        lfs     %f4, MINUS_ONE(%r2)
        fmuls   %f0, %f0, %f4
        stfs    %f0, 0x80(%r31)
2:
        lfs     %f0, 0x6A8(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        li      %r0, 1
        stw     %r0, 0x2208(%r31)
3:
        .endm

start:
ftEb_SpecialHi_Enter:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        clear_vars
        fresh   367
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x8013826C
ftEb_SpecialAirHi_Enter:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        clear_vars
        lfs     %f3, ZERO(%r2)
        stfs    %f3, 0x84(%r4)
        lwz     %r5, 0x2D4(%r4)
        lfs     %f0, 0x80(%r4)
        lfs     %f1, 0x3C(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r4)
        fresh   368, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801382E8
ftEb_SpecialHi_Anim:
        anim    32
        pad_to  0x80138348
ftEb_SpecialAirHi_Anim:
        anim    40
        pad_to  0x801383A8
ftEb_SpecialHi_IASA:
        iasa    32
        pad_to  0x801384F0
ftEb_SpecialAirHi_IASA:
        iasa    48
        pad_to  0x80138638
ftEb_SpecialHi_Phys:
        enter   72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0xE0(%r31)
        cmplwi  %r0, 1
        bne     8f
        lwz     %r0, 0x2208(%r31)
        cmplwi  %r0, 0
        beq     6f
        fall_phase
        b       9f
6:
        mr      %r3, %r29
        bl      ft_80085154
        facing_rule
        b       9f
8:
        mr      %r3, %r29
        bl      ft_80084FA8
9:
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        leave   72
        pad_to  0x8013873C
ftEb_SpecialAirHi_Phys:
        enter   80
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     8f
        lwz     %r0, 0x2208(%r31)
        cmplwi  %r0, 0
        beq     6f
        fall_phase
        b       9f
6:
        mr      %r3, %r29
        bl      ft_80085154
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 0x80(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x88(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x88(%r31)
        facing_rule
        b       9f
8:
        mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
9:
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        leave   80
        pad_to  0x80138884
ftEb_SpecialHi_80138884:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r4)
        li      %r4, 0
        lfs     %f1, 0x2C(%r5)
        bl      ftCo_LandingFallSpecial_Enter
        leave   8
        .macro  coll
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmplwi  %r0, 1
        bne     8f
        lwz     %r0, 0x2200(%r4)
        cmplwi  %r0, 0
        beq     6f
        lfs     %f0, 0x84(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        beq     6f
        lwz     %r0, 0x2204(%r4)
        cmplwi  %r0, 0
        beq     5f
        lis     %r4, 0x8009
        ori     %r4, %r4, 0x6CC8
        lis     %r5, 0x8013
        ori     %r5, %r5, 0x8884
        bl      ft_800831CC
        b       9f
5:
        li      %r0, 1
        stw     %r0, 0x2204(%r4)
6:
        bl      ft_80083B68
        b       9f
8:
        bl      ft_80084104
9:
        leave   8
        .endm
        pad_to  0x801388B4
ftEb_SpecialHi_Coll:
        coll
        pad_to  0x80138940
ftEb_SpecialAirHi_Coll:
        coll
        pad_to  0x801389CC
