# Tarsk's side special at the guest addresses of its attached-effect helper
# and its four collision callbacks, written from their steps: the joint
# shown or hidden by the state, the negated slope angle of the effect's root
# joint and its dirty marking; the wall rebound, the take-off into the air
# twin or the landing into the ground twin, the tilt and the hooks. The callees are the test's stand-ins; the
# constants come from the small data the bench fills (r2).
        .text
        .globl  ftTk_SpecialS_8011F720, ftTk_SpecialS1_Coll, ftTk_SpecialS2_Coll
        .globl  ftTk_SpecialAirS1_Coll, ftTk_SpecialAirS2_Coll
        .set    BASE, 0x8011F720
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0

        .macro  word reg, value
        lis     \reg, (\value) >> 16
        ori     \reg, \reg, (\value) & 0xFFFF
        .endm

        .macro  pair_hooks
        word    %r0, 0x8011F060
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        word    %r0, 0x8005BA40
        stw     %r0, 0x21D4(%r31)
        word    %r0, 0x8005BAC4
        stw     %r0, 0x21D8(%r31)
        .endm

ftTk_SpecialS_8011F720:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stmw    %r28, 16(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2348(%r31)
        cmpwi   %r30, 0
        beq     9f
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x80
        beq     8f
        lwz     %r29, 4(%r30)
        cmpwi   %r29, 0
        beq     8f
        lwz     %r5, 0x28(%r29)
        li      %r3, 0
        cmpwi   %r5, 0
        beq     1f
        lwz     %r5, 0x10(%r5)
        cmpwi   %r5, 0
        beq     1f
        lwz     %r3, 8(%r5)
1:      li      %r4, 0x10
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 343
        beq     2f
        cmpwi   %r0, 344
        beq     2f
        bl      TUL_JObjSetFlagsAll
        b       3f
2:      bl      TUL_JObjClearFlagsAll
3:      lfs     %f31, K_ZERO(%r2)
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        beq     4f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     4f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        fneg    %f31, %f1
4:      lwz     %r28, 0x28(%r29)
        cmpwi   %r28, 0
        bne     5f
        word    %r3, 0x804D3E10
        li      %r4, 681
        word    %r5, 0x804D3E18
        bl      __assert
5:      lwz     %r6, 0x14(%r28)
        andis.  %r0, %r6, 0x0002
        beq     6f
        word    %r3, 0x804D3E10
        li      %r4, 682
        word    %r5, 0x803CD7F8
        bl      __assert
6:      stfs    %f31, 0x24(%r28)
        cmpwi   %r28, 0
        beq     7f
        lwz     %r6, 0x14(%r28)
        andis.  %r0, %r6, 0x0200
        bne     7f
        andis.  %r0, %r6, 0x0080
        bne     10f
        andi.   %r0, %r6, 0x40
        bne     7f
10:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
7:      word    %r0, 0x8005BA40
        stw     %r0, 0x21D4(%r31)
        word    %r0, 0x8005BAC4
        stw     %r0, 0x21D8(%r31)
        b       9f
8:      li      %r0, 0
        stw     %r0, 0x2348(%r31)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x2219(%r31)
        li      %r0, 0
        stw     %r0, 0x21D4(%r31)
        stw     %r0, 0x21D8(%r31)
9:      lmw     %r28, 16(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        # \state: the ground twin the landing enters.
        .macro  air_collision state
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r28, 64(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        word    %r4, 0x803CD820
        bl      ft_800824A0
        mr      %r28, %r3
        lfs     %f1, 0x80(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     3f
        lwz     %r0, 0x824(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        andi.   %r0, %r0, 0x3F
        b       2f
1:      andi.   %r0, %r0, 0xFC0
2:      beq     3f
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f2, %f1
4:      lfs     %f3, 0x48(%r30)
        fcmpo   %cr0, %f2, %f3
        bge     5f
        fcmpo   %cr0, %f1, %f0
        ble     6f
        fneg    %f3, %f3
6:      stfs    %f3, 0x80(%r31)
        b       3f
5:      lfs     %f4, 0x44(%r30)
        fneg    %f4, %f4
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0x80(%r31)
3:      cmpwi   %r28, 0
        beq     7f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r29
        li      %r4, \state
        word    %r5, 0x0C4C528A
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        pair_hooks
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x78(%r31)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x38(%r30)
        bl      ftCommon_ClampGroundVel
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
        b       8f
7:      li      %r0, 0
        stw     %r0, 0x234C(%r31)
8:      lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     9f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f2, %f1
        b       10f
9:      lfs     %f1, K_ZERO(%r2)
10:     mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        mr      %r3, %r29
        bl      ftTk_SpecialS_8011F720
        pair_hooks
        lmw     %r28, 64(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .endm

        # \state: the air twin the take-off enters.
        .macro  ground_collision state
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r28, 56(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        word    %r4, 0x803CD820
        bl      ft_80082888
        mr      %r28, %r3
        lfs     %f1, 0xEC(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     3f
        lwz     %r0, 0x824(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        andi.   %r0, %r0, 0x3F
        b       2f
1:      andi.   %r0, %r0, 0xFC0
2:      beq     3f
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f2, %f1
4:      lfs     %f3, 0x48(%r30)
        fcmpo   %cr0, %f2, %f3
        bge     5f
        fcmpo   %cr0, %f1, %f0
        ble     6f
        fneg    %f3, %f3
6:      stfs    %f3, 0xEC(%r31)
        b       3f
5:      lfs     %f4, 0x44(%r30)
        fneg    %f4, %f4
        fmuls   %f1, %f1, %f4
        stfs    %f1, 0xEC(%r31)
3:      cmpwi   %r28, 0
        beq     7f
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
        b       8f
7:      mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lfs     %f0, 0xE4(%r31)
        stfs    %f0, 0x74(%r31)
        mr      %r3, %r29
        li      %r4, \state
        word    %r5, 0x0C4C528A
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        pair_hooks
        mr      %r3, %r31
        lfs     %f1, 0x3C(%r30)
        bl      ftCommon_ClampSelfVelX
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
8:      lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     9f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f2, %f1
        b       10f
9:      lfs     %f1, K_ZERO(%r2)
10:     mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        mr      %r3, %r29
        bl      ftTk_SpecialS_8011F720
        pair_hooks
        lmw     %r28, 56(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
        .endm

        .org    0x80120660 - BASE
ftTk_SpecialS1_Coll:
        ground_collision 345
        .org    0x80120854 - BASE
ftTk_SpecialS2_Coll:
        ground_collision 346

        .org    0x80120A48 - BASE
ftTk_SpecialAirS1_Coll:
        air_collision 343
        .org    0x80120C58 - BASE
ftTk_SpecialAirS2_Coll:
        air_collision 344
