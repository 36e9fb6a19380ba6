# The hovering creature that fires a volley, and its projectile, written from
# their steps at their guest addresses for the lockstep test of the ports:
# set-up and draws, the hover with its approach and inline square root, the
# turn, the volley with its recoil, the firing descriptor and the
# projectile's life. Singles in the operand order of the steps; constants
# read from r2 (item_creature_lockstep_consts.inc).
        .text
        .set    BASE, 0x802D42C4
        .include "item_creature_lockstep_consts.inc"
        .include "item_kind_joint_guest.inc"
        .set    TURN_FILE, 0x804D5620
        .set    TURN_NO_JOINT, 0x804D5628
        .set    TURN_QUATERNION, 0x803F8158

        .globl  it_2725_Logic24_Spawned, it_802D43AC, it_802D43B0, it_802D43EC, it_802D4494, it_802D4510
        .globl  it_802D4564, it_802D472C, it_802D48A8, it_802D48B0, it_802D4990, itNeddik_UnkMotion1_Anim
        .globl  itNeddik_UnkMotion1_Phys, itNeddik_UnkMotion1_Coll, it_802D4B50, it_802D4B54
        .globl  itNeddik_UnkMotion2_Anim, itNeddik_UnkMotion2_Phys, itNeddik_UnkMotion2_Coll, it_802D4C74
        .globl  it_2725_Logic43_Spawned, it_802D4EF4, it_802D4F08, it_802D4F28, itNeddik_Logic43_Absorbed
        .globl  it_802D4F50, it_802D4F58, it_802D4F78, it_802D4FFC, it_802D5044, it_802D5048

        # The joint turn of the root joint in r29 by the single product of
        # the constant at r2 + c and the facing of the item in r30.
        .macro  turn c
        assert_joint TURN_FILE, 660, TURN_NO_JOINT
        assert_no_quaternion TURN_FILE, 661, TURN_QUATERNION
        lfs     %f1, \c(%r2)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x20(%r29)
        mark_dirty
        .endm

it_2725_Logic24_Spawned:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x2C(%r30)
        lbz     %r0, 0xDBC(%r30)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xDBC(%r30)
        lfs     %f1, 0(%r29)
        mr      %r3, %r31
        bl      it_80279CDC
        mr      %r3, %r31
        bl      it_802D43EC
        mr      %r3, %r31
        bl      it_802D4494
        mr      %r3, %r31
        bl      it_802D4510
        lwz     %r3, 0x3C(%r29)
        s32_to_single %f1, %r3, 0x20
        stfs    %f1, 0xE60(%r30)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xE40(%r30)
        stfs    %f0, 0xE44(%r30)
        stfs    %f0, 0xE48(%r30)
        stfs    %f0, 0xE4C(%r30)
        stfs    %f0, 0xE50(%r30)
        stfs    %f0, 0xE54(%r30)
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        stw     %r0, 0xDB0(%r30)
        mr      %r3, %r31
        bl      it_802D4B54
        mr      %r3, %r30
        li      %r4, 0x2738
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r0, 60(%r1)
        mtlr    %r0
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 56
        blr

        at      0x802D43AC
it_802D43AC:
        blr

it_802D43B0:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8026B894
        li      %r0, 0
        stw     %r0, 0xE64(%r31)
        li      %r0, 1
        stw     %r0, 0xDAC(%r31)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802D43EC
it_802D43EC:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        lwz     %r3, 0x518(%r31)
        bl      ftLib_FindLowestPercentOpponent
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 0x518(%r31)
1:      stw     %r3, 0xE64(%r31)
        bl      TUL_Randf
        lfs     %f2, 4(%r30)
        lfs     %f0, 8(%r30)
        fsubs   %f2, %f2, %f0
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xE34(%r31)
        bl      TUL_Randf
        lfs     %f2, 0xC(%r30)
        lfs     %f0, 0x10(%r30)
        fsubs   %f2, %f2, %f0
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xE38(%r31)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     2f
        lfs     %f1, 0xE34(%r31)
        lfs     %f0, K_MINUS_ONE(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xE34(%r31)
2:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802D4494
it_802D4494:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        lfs     %f1, 0x14(%r30)
        lfs     %f0, 0x18(%r30)
        fsubs   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r3, 0x1C(%r1)
        bl      TUL_Randi
        s32_to_single %f1, %r3, 0x20
        lfs     %f0, 0x18(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xE58(%r31)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802D4510
it_802D4510:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        lwz     %r3, 0x40(%r30)
        lwz     %r0, 0x44(%r30)
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        lwz     %r0, 0x44(%r30)
        add     %r0, %r3, %r0
        stw     %r0, 0xE5C(%r31)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802D4564
it_802D4564:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r3, 1
        b       9f
1:      mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        lwz     %r30, 0x2C(%r31)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
2:      lfs     %f1, 0xE58(%r30)
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE58(%r30)
        lfs     %f1, 0xE58(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     3f
        li      %r3, 0
        b       9f
3:      lwz     %r0, 0xE64(%r30)
        cmpwi   %r0, 0
        beq     5f
        lwz     %r29, 0x28(%r31)
        lwz     %r3, 0xE64(%r30)
        addi    %r4, %r1, 0x20
        bl      ftLib_GetPos
        lfs     %f1, 0x20(%r1)
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        lfs     %f0, K_MINUS_ONE(%r2)
        b       6f
4:      lfs     %f0, K_ONE(%r2)
6:      stfs    %f0, 0x2C(%r30)
        turn    K_HALF_PI
        b       7f
5:      mr      %r3, %r31
        bl      it_80279C48
7:      mr      %r3, %r31
        bl      it_802D4990
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x48(%r30)
        mr      %r3, %r30
        li      %r4, 0x2738
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        li      %r3, 0
9:      lwz     %r0, 76(%r1)
        mtlr    %r0
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 72
        blr

        at      0x802D472C
it_802D472C:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stfd    %f31, 64(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r0, 0xE64(%r30)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0xE64(%r30)
        addi    %r4, %r1, 0x28
        bl      ftLib_GetPos
        lfs     %f1, 0x28(%r1)
        lfs     %f0, 0xE34(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x28(%r1)
        lfs     %f1, 0x2C(%r1)
        lfs     %f0, 0xE38(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2C(%r1)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x30(%r1)
        addi    %r3, %r1, 0x28
        addi    %r4, %r30, 0x4C
        addi    %r5, %r1, 0x1C
        bl      lbVector_Diff
        lfs     %f3, 0x24(%r1)
        lfs     %f1, 0x1C(%r1)
        lfs     %f2, 0x20(%r1)
        fmuls   %f3, %f3, %f3
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fadds   %f31, %f3, %f1
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        ble     1f
        frsqrte %f1, %f31
        lfd     %f2, K_HALF_D(%r2)
        lfd     %f3, K_THREE_D(%r2)
        .rept   3
        fmul    %f0, %f1, %f1
        fmul    %f4, %f2, %f1
        fnmsub  %f0, %f31, %f0, %f3
        fmul    %f1, %f4, %f0
        .endr
        fmul    %f0, %f31, %f1
        frsp    %f31, %f0
1:      lfs     %f0, 0x38(%r29)
        fcmpo   %cr0, %f31, %f0
        ble     2f
        addi    %r3, %r1, 0x1C
        bl      lbVector_Normalize
        lfs     %f0, 0x34(%r29)
        fmuls   %f2, %f31, %f0
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, 0x20(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x24(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x24(%r1)
2:      addi    %r3, %r30, 0xE40
        lfs     %f1, 0x1C(%r1)
        lfs     %f2, 0x24(%r29)
        lfs     %f3, 0x20(%r29)
        lfs     %f4, 0x1C(%r29)
        bl      it_802D48B0
        stfs    %f1, 0x40(%r30)
        addi    %r3, %r30, 0xE44
        lfs     %f1, 0x20(%r1)
        lfs     %f2, 0x30(%r29)
        lfs     %f3, 0x2C(%r29)
        lfs     %f4, 0x28(%r29)
        bl      it_802D48B0
        stfs    %f1, 0x44(%r30)
9:      lwz     %r0, 76(%r1)
        mtlr    %r0
        lfd     %f31, 64(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 72
        blr

        at      0x802D48A8
it_802D48A8:
        li      %r3, 0
        blr

it_802D48B0:
        lfs     %f5, 0(%r3)
        fsubs   %f6, %f1, %f5
        fabs    %f7, %f6
        fabs    %f8, %f3
        fcmpo   %cr0, %f7, %f8
        ble     1f
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f6, %f0
        ble     2f
        fadds   %f1, %f5, %f3
        b       5f
2:      fsubs   %f1, %f5, %f3
        b       5f
1:      fabs    %f8, %f4
        fcmpo   %cr0, %f7, %f8
        bge     5f
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f6, %f0
        ble     3f
        fadds   %f1, %f5, %f4
        b       5f
3:      fsubs   %f1, %f5, %f4
5:      lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        fcmpo   %cr0, %f1, %f2
        ble     8f
        fmr     %f1, %f2
        b       8f
6:      fneg    %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bge     8f
        fmr     %f1, %f0
8:      stfs    %f1, 0(%r3)
        blr

        at      0x802D4990
it_802D4990:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r31
        lis     %r3, it_802D4B50@ha
        addi    %r3, %r3, it_802D4B50@l
        stw     %r3, 0xD20(%r31)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802D49E8
itNeddik_UnkMotion1_Anim:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 0
        beq     1f
8:      li      %r3, 1
        b       9f
1:      lfs     %f1, 0xE60(%r30)
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE60(%r30)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     5f
        lwz     %r3, 0xE5C(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE5C(%r30)
        lwz     %r0, 0xE5C(%r30)
        cmpwi   %r0, 0
        blt     8b
        lwz     %r3, 0xC4(%r30)
        lwz     %r5, 4(%r3)
        lwz     %r3, 0x3C(%r5)
        s32_to_single %f1, %r3, 0x18
        stfs    %f1, 0xE60(%r30)
        lwz     %r0, 0xE64(%r30)
        cmpwi   %r0, 0
        beq     5f
        lfs     %f1, 0x2C(%r30)
        fneg    %f1, %f1
        lfs     %f0, 0x48(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        mr      %r3, %r31
        bl      it_802D4C74
        li      %r0, 1
        stw     %r0, 0xDB0(%r30)
5:      mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     6f
        lwz     %r30, 0x2C(%r31)
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        lis     %r3, it_802D4B50@ha
        addi    %r3, %r3, it_802D4B50@l
        stw     %r3, 0xD20(%r30)
6:      li      %r3, 0
9:      lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802D4B14
itNeddik_UnkMotion1_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r0, 0xDB0(%r4)
        cmpwi   %r0, 0
        beqlr
        lfs     %f1, 0x2C(%r4)
        fneg    %f1, %f1
        lfs     %f2, 0x4C(%r5)
        lfs     %f3, 0x40(%r4)
        fnmsubs %f0, %f1, %f2, %f3
        stfs    %f0, 0x40(%r4)
        blr

itNeddik_UnkMotion1_Coll:
        li      %r3, 0
        blr

it_802D4B50:
        blr

it_802D4B54:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802D4BB8
itNeddik_UnkMotion2_Anim:
        call_then_zero it_80279FF8

        at      0x802D4BDC
itNeddik_UnkMotion2_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      it_80273454
        lwz     %r30, 0x2C(%r31)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
9:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802D4C4C
itNeddik_UnkMotion2_Coll:
        call_with_callback it_8027A118, it_802D43AC, 0

        at      0x802D4C74
it_802D4C74:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 0x38(%r1)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x40(%r1)
        lfs     %f1, 0x2C(%r30)
        lfs     %f2, 0x54(%r29)
        lfs     %f3, 0x38(%r1)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, 0x38(%r1)
        lfs     %f1, 0x3C(%r1)
        lfs     %f0, 0x58(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x3C(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x2C
        bl      it_8026BB88
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x50(%r1)
        li      %r0, 0
        sth     %r0, 0x54(%r1)
        lfs     %f1, 0x50(%r1)
        lfs     %f0, 0x50(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x44(%r1)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x48(%r1)
        stfs    %f0, 0x4C(%r1)
        li      %r0, 204
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0x518(%r30)
        stw     %r0, 0x18(%r1)
        stw     %r31, 0x1C(%r1)
        lbz     %r0, 0x5C(%r1)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x5C(%r1)
        li      %r0, 0
        stw     %r0, 0x58(%r1)
        addi    %r3, %r1, 0x18
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     9f
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, K_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        li      %r5, 0x2739
        b       2f
1:      li      %r5, 0x273A
2:      mr      %r3, %r31
        li      %r4, 1
        li      %r6, 0x7F
        li      %r7, 0x7F
        li      %r8, 0
        li      %r9, 0x7F
        li      %r10, 60
        lfs     %f1, K_THREE_S(%r2)
        li      %r0, 0
        stw     %r0, 8(%r1)
        li      %r0, -1
        stw     %r0, 12(%r1)
        bl      lbAudioAx_800263E8
9:      lwz     %r0, 124(%r1)
        mtlr    %r0
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r29, 108(%r1)
        addi    %r1, %r1, 120
        blr

        at      0x802D4DE0
it_2725_Logic43_Spawned:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r31
        bl      it_80275158
        li      %r0, 0
        stw     %r0, 0xDB4(%r30)
        mr      %r3, %r31
        bl      it_80274740
        mr      %r3, %r31
        bl      it_802D4F78
        mr      %r3, %r31
        bl      it_8026B3A8
        lfd     %f1, K_PI_D(%r2)
        lfd     %f0, K_TWO_D(%r2)
        fdiv    %f0, %f1, %f0
        frsp    %f31, %f0
        assert_joint TURN_FILE, 660, TURN_NO_JOINT
        assert_no_quaternion TURN_FILE, 661, TURN_QUATERNION
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f31, %f0
        stfs    %f0, 0x20(%r29)
        mark_dirty
        lwz     %r0, 60(%r1)
        mtlr    %r0
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 56
        blr

        at      0x802D4EF4
it_802D4EF4:
        lwz     %r4, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xDB4(%r4)
        li      %r3, 0
        blr

it_802D4F08:
        only_call it_8027AF50

it_802D4F28:
        only_call it_8027AE34

itNeddik_Logic43_Absorbed:
        li      %r3, 1
        blr

it_802D4F50:
        li      %r3, 1
        blr

it_802D4F58:
        only_call it_8026B894

it_802D4F78:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lfs     %f0, K_ONE(%r2)
        stfs    %f0, 0x14(%r1)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        li      %r3, 1132
        mr      %r4, %r31
        mr      %r5, %r29
        addi    %r6, %r1, 0x14
        crclr   6
        bl      efSync_Spawn
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802D4FFC
it_802D4FFC:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        blr
1:      lwz     %r0, 0xDB4(%r4)
        cmpwi   %r0, 0
        beq     2f
        li      %r3, 1
        blr
2:      li      %r3, 0
        blr

        at      0x802D5044
it_802D5044:
        blr

it_802D5048:
        li      %r3, 0
        blr
