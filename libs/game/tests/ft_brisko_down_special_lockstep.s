# Brisko's down special at the guest addresses of its functions, written from
# their steps: the air start entry with its truncated hold time and its
# quotient, the turn frame with its converted timer and fused
# rotation, and the heal after an absorb with its conversions and clamp. The
# callees are the test's stand-ins; the constants sit below r2.
        .text
        .globl  ftBk_SpecialAirLwStart_Enter, ftBk_SpecialLwTurn_Anim
        .globl  ftBk_AbsorbThink_DecideAction
        .set    BASE, 0x80119E90
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0
        .set    K_180, -0x6FF8          # f32 180.0
        .set    K_DEG, -0x6FF4          # f32 pi/180
        .set    K_BIAS, -0x6FF0         # f64 2^52 + 2^31

        # A frame of \size bytes with f31 and r29-r31 saved at its top.
        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stfd    %f31, \size-8(%r1)
        stmw    %r29, \size-20(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        .endm

        .macro  leave size
        lmw     %r29, \size-20(%r1)
        lfd     %f31, \size-8(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # f\fr = the s32 in \reg as a single, through \at(r1).
        .macro  to_single fr, reg, at
        xoris   %r0, \reg, 0x8000
        stw     %r0, \at+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \fr, \at(%r1)
        lfd     %f13, K_BIAS(%r2)
        fsubs   \fr, \fr, %f13
        .endm

        # r\reg = f\fr truncated to s32, through \at(r1).
        .macro  to_word reg, fr, at
        fctiwz  %f13, \fr
        stfd    %f13, \at(%r1)
        lwz     \reg, \at+4(%r1)
        .endm

        .macro  start_vars
        lfs     %f0, 0x74(%r30)
        to_word %r0, %f0, 8
        stw     %r0, 0x2340(%r31)
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
        lwz     %r0, 0x84(%r30)
        stw     %r0, 0x234C(%r31)
        li      %r0, 0
        stw     %r0, 0x2350(%r31)
        .endm

        .macro  change state, flags
        mr      %r3, %r29
        li      %r4, \state
        li      %r5, \flags
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

ftBk_SpecialAirLwStart_Enter:
        enter   56
        start_vars
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x88(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        change  372, 0
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        leave   56

        .org    0x8011A700 - BASE
ftBk_SpecialLwTurn_Anim:
        enter   56
        lwz     %r0, 0x65C(%r31)
        andi.   %r0, %r0, 0x200
        bne     1f
        li      %r0, 1
        stw     %r0, 0x2348(%r31)
1:      lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        ble     2f
        subi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
2:      lwz     %r3, 0x2344(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x2344(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r3, 0x2344(%r31)
        to_single %f0, %r3, 8
        lfs     %f1, 0x78(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     3f
        li      %r0, 1
        stw     %r0, 0x2200(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
3:      lfs     %f1, K_180(%r2)
        lfs     %f0, 0x78(%r30)
        fdivs   %f31, %f1, %f0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartGetRotZ
        lfs     %f0, K_DEG(%r2)
        fnmsubs %f1, %f0, %f31, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        bge     4f
        mr      %r3, %r29
        bl      ftBk_SpecialLwHold_GroundOrAir
4:      leave   56

        # r3 = the slot number, r4 = the second-fighter flag.
        .macro  slot
        lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        .endm

        .org    0x8011B0F8 - BASE
ftBk_AbsorbThink_DecideAction:
        enter   72
        mr      %r3, %r31
        bl      ftBk_Init_GetAbsorbHeal
        lwz     %r3, 0x1A44(%r31)
        to_single %f0, %r3, 8
        fmuls   %f0, %f0, %f1
        to_word %r3, %f0, 16
        to_single %f31, %r3, 24
        lfs     %f0, 0x1830(%r31)
        fsubs   %f0, %f0, %f31
        stfs    %f0, 0x1830(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        fadds   %f31, %f0, %f31
        stfs    %f1, 0x1830(%r31)
1:      slot
        lfs     %f0, 0x1830(%r31)
        to_word %r5, %f0, 32
        bl      Player_SetHPByIndex
        slot
        to_word %r5, %f31, 40
        bl      pl_80040B8C
        lfs     %f0, 0x1A40(%r31)
        stfs    %f0, 0x2C(%r31)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 374
        beq     2f
        cmpwi   %r0, 369
        bne     3f
2:      lfs     %f0, 0x894(%r31)
        lfs     %f1, 0x7C(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        beq     5f
3:      lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        li      %r4, 369
        beq     4f
        li      %r4, 374
4:      mr      %r3, %r29
        li      %r5, 2
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r29
        addi    %r4, %r30, 0x98
        bl      ftColl_CreateAbsorbHit
5:      leave   72
