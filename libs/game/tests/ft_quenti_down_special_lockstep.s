# Quenti's down special at the guest addresses of its functions, written from
# their steps: the air entry with the move's set-up, the turn step, the turn
# states' Anim callback, the turn check and the hit reaction with its spark.
# The callees are the test's stand-ins.
        .include "ft_quenti_guest.inc"
        .text
        .globl  ftQn_SpecialAirLw_Enter, ftQn_SpecialLw_Turn, ftQn_SpecialLwTurn_Anim
        .globl  ftQn_SpecialLwTurn_Check, ftQn_SpecialLwHit_Enter
        .set    BASE, 0x800E85EC

        # The reflect callback armed again: the active bit, then the slot.
        .macro  rearm
        set_bits 0x2218, 0x10
        store_word 0x21C8, 0x800E, 0x9A68
        .endm

        # One turn step; the step's divisor kept at 0x14(r1) across the call.
        .macro  turn_step
        lwz     %r3, 0x2344(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x2344(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     31f
        to_single %f0, %r3
        lfs     %f1, 0x9C(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     31f
        li      %r0, 1
        stw     %r0, 0x2200(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
31:     lfs     %f0, K_HALFTURN(%r2)
        lfs     %f1, 0x9C(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x14(%r1)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartGetRotZ
        lfs     %f2, 0x14(%r1)
        lfs     %f3, K_DEG(%r2)
        fnmsubs %f1, %f3, %f2, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        .endm

ftQn_SpecialAirLw_Enter:
        enter   0x38
        fighter
        li      %r0, 0
        stw     %r0, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0xA8(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        change  365, 0
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        trunc_to %r30, 0x98, 0x2340
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
        li      %r0, 4
        stw     %r0, 0x2204(%r31)
        lwz     %r0, 0xA4(%r30)
        stw     %r0, 0x234C(%r31)
        store_word 0x21BC, 0x800E, 0x845C
        leave   0x38

        .org    0x800E8F20 - BASE
ftQn_SpecialLw_Turn:
        enter   0x28
        fighter
        turn_step
        leave   0x28

        .org    0x800E8FDC - BASE
ftQn_SpecialLwTurn_Anim:
        enter   0x38
        fighter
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
2:      turn_step
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        bge     3f
        mr      %r3, %r29
        bl      ftQn_SpecialLwHit_Check
3:      leave   0x38

        .org    0x800E942C - BASE
ftQn_SpecialLwTurn_Check:
        enter   0x40
        fighter
        mr      %r3, %r29
        bl      ftCo_800C97A8
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r29
        li      %r4, 364
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 369
1:      li      %r5, 2
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        rearm
        trunc_to %r30, 0x9C, 0x2344
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r29
        bl      ftQn_SpecialLw_Turn
        store_word 0x21BC, 0x800E, 0x83E0
        li      %r3, 1
2:      leave   0x40

        .org    0x800E9A68 - BASE
ftQn_SpecialLwHit_Enter:
        enter   0x28, 30
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x1A2C(%r31)
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r31
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x14
        li      %r4, 120
        lfs     %f1, K_THREE(%r2)
        lfs     %f2, K_TENTH(%r2)
        lfd     %f3, K_PID(%r2)
        lfd     %f4, K_THREED(%r2)
        fdiv    %f3, %f3, %f4
        frsp    %f3, %f3
        bl      lb_800119DC
        mr      %r3, %r30
        li      %r4, 362
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 367
1:      li      %r5, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        rearm
        store_word 0x21BC, 0x800E, 0x84D8
        leave   0x28, 30
