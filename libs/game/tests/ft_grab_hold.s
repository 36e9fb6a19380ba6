# The grab holder's pull, hold, pummel and release at their guest addresses,
# written from their steps: the pull entry with the late-start window and the
# tether joints, the pull's end, the hold physics, the floor-lost handlers,
# the hold-distance check, the accessory and release callbacks, the hold and
# pummel entries, the hold's interrupt and the grab release state.
        .text
        .set    BASE, 0x800D9CE8
        .include "ft_grab_guest.inc"

start:
fn_800D9CE8:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xEC(%r30)
        lfs     %f31, 0x894(%r30)
        lwz     %r0, 0x10(%r30)
        li      %r29, 215
        cmpwi   %r0, 212
        bne     2f
        li      %r29, 213
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 14
        bne     2f
        lwz     %r28, 0x2D4(%r30)
        lfs     %f1, 0x124(%r28)
        fcmpu   %cr0, %f31, %f1
        cror    2, 1, 2
        bne     2f
        lfs     %f0, 0x128(%r28)
        fcmpu   %cr0, %f31, %f0
        bge     2f
        bun     2f
        fsubs   %f30, %f31, %f1
        fmr     %f1, %f30
        mr      %r3, %r31
        bl      ftAnim_SetAnimRate
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        fctiwz  %f0, %f30
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        add     %r3, %r28, %r0
        lbz     %r0, 0x12C(%r3)
        lis     %r3, 0x4330
        stw     %r3, 32(%r1)
        stw     %r0, 36(%r1)
        lfd     %f1, 32(%r1)
        lfd     %f0, UBIAS(%r2)
        fsubs   %f31, %f1, %f0
2:      lwz     %r0, 4(%r30)
        cmpwi   %r0, 6
        beq     3f
        cmpwi   %r0, 20
        beq     3f
        cmpwi   %r0, 13
        beq     4f
        lwz     %r3, 0x10C(%r30)
        lwz     %r3, 8(%r3)
        lbz     %r0, 0x11(%r3)
        lwz     %r3, 0x5E8(%r30)
        slwi    %r0, %r0, 4
        lwzx    %r3, %r3, %r0
        b       5f
3:      lwz     %r28, 0x2238(%r30)
        mr      %r3, %r28
        bl      it_802A7840
        lwz     %r3, 0x2C(%r28)
        lwz     %r3, 0xDE0(%r3)
        b       5f
4:      lwz     %r28, 0x223C(%r30)
        mr      %r3, %r28
        bl      it_802BAA94
        lwz     %r3, 0x2C(%r28)
        lwz     %r3, 0xDE0(%r3)
5:      stw     %r3, 0x2358(%r30)
        li      %r0, 0
        stw     %r0, 0x2210(%r30)
        mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 0x4000
        fmr     %f1, %f31
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        address %r3, 0x800DA190
        stw     %r3, 0x21B0(%r30)
        clear_bits %r30, 0x221B, 0x01
        lfd     %f30, 56(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r28, 72(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r31, 84(%r1)
        leave   88

        pad_to  0x800D9E80
ftCo_CatchPull_Anim:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 6
        beq     1f
        cmpwi   %r0, 20
        beq     1f
        cmpwi   %r0, 13
        beq     2f
        b       3f
1:      lwz     %r3, 0x2238(%r30)
        cmplwi  %r3, 0
        beq     11f
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0xDE8(%r3)
        cmplwi  %r0, 0
        beq     9f
11:     mr      %r3, %r31
        bl      fn_800DA1D8
        b       9f
2:      lwz     %r3, 0x223C(%r30)
        cmplwi  %r3, 0
        beq     12f
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0xDE8(%r3)
        cmplwi  %r0, 0
        beq     9f
12:     mr      %r3, %r31
        bl      fn_800DA1D8
        b       9f
3:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r31
        bl      fn_800DA1D8
        b       9f
4:      lbz     %r0, 0x2210(%r30)
        andi.   %r3, %r0, 0x10
        beq     9f
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0x2210(%r30)
        mr      %r3, %r31
        bl      fn_800DA1D8
9:      lwz     %r30, 56(%r1)
        lwz     %r31, 60(%r1)
        leave   64

        pad_to  0x800D9F94
ftCo_CatchPull_Phys:
        hold_physics

        # the partner leaves the grab, then both fall
        .macro  floor_lost
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r30, 0x1A58(%r4)
        mr      %r4, %r30
        bl      ftCo_800DC920
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        pad_to  0x800D9FDC
ftCo_CatchPull_Coll:
        coll_with ft_800841B8, 0x800DA004

        pad_to  0x800DA004
fn_800DA004:
        floor_lost

        pad_to  0x800DA054
fn_800DA054:
        enter   120
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x1A58(%r30)
        lwz     %r29, 0x2C(%r3)
        lbz     %r0, 0x2226(%r29)
        andi.   %r0, %r0, 0x20
        bne     9f
        lwz     %r3, 0x2358(%r30)
        li      %r4, 0
        addi    %r5, %r1, 0x38
        bl      lb_8000B1CC
        mr      %r3, %r29
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r29)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        lfs     %f0, 0x48(%r1)
        lfs     %f1, 0x3C(%r1)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0x44(%r1)
        lfs     %f1, 0x38(%r1)
        fsubs   %f3, %f0, %f1
        lfs     %f0, 0x2170(%r30)
        fadds   %f2, %f2, %f0
        lfs     %f0, 0x2C(%r30)
        fmuls   %f4, %f3, %f0
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x34C(%r3)
        fcmpu   %cr0, %f4, %f0
        bgt     5f
        fabs    %f5, %f2
        lfs     %f0, 0x350(%r3)
        fcmpu   %cr0, %f5, %f0
        bgt     6f
        lfs     %f6, ZERO(%r2)
        fcmpu   %cr0, %f4, %f6
        bge     9f
        bun     9f
        fabs    %f1, %f3
        lfs     %f0, 0x118(%r30)
        fcmpu   %cr0, %f0, %f1
        bge     7f
        bun     7f
        fmr     %f1, %f0
7:      fcmpu   %cr0, %f3, %f6
        ble     8f
        bun     8f
        stfs    %f1, 0xEC(%r30)
        b       9f
8:      fneg    %f1, %f1
        stfs    %f1, 0xEC(%r30)
        b       9f
5:      mr      %r3, %r31
        li      %r4, 1
        bl      ftCo_800DA698
        b       9f
6:      mr      %r3, %r31
        li      %r4, 1
        bl      ftCo_800DA698
9:      lwz     %r29, 108(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r31, 116(%r1)
        leave   120

        pad_to  0x800DA190
fn_800DA190:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmplwi  %r0, 20
        bgt     1f
        li      %r4, 1
        slw     %r0, %r4, %r0
        lis     %r4, 0x10
        ori     %r4, %r4, 0x2040
        and.    %r0, %r0, %r4
        bne     9f
1:      bl      fn_800DA054
9:      leave   8

        pad_to  0x800DA1D8
fn_800DA1D8:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0xEC(%r30)
        change_state 216, 0, zero
        lis     %r3, 0x800E
        addi    %r0, %r3, 0x800DA4A0 - 0x800E0000
        stw     %r0, 0x21B0(%r30)
        addi    %r0, %r3, 0x800DA490 - 0x800E0000
        stw     %r0, 0x21DC(%r30)
        clear_bits %r30, 0x221B, 0x01
        lwz     %r3, 0x10C(%r30)
        lwz     %r3, 8(%r3)
        lbz     %r0, 0x11(%r3)
        lwz     %r3, 0x5E8(%r30)
        slwi    %r0, %r0, 4
        lwzx    %r7, %r3, %r0
        stw     %r7, 0x2358(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0x60C
        li      %r5, 1
        li      %r6, 1053
        crclr   6
        bl      efAsync_Spawn
        mr      %r3, %r30
        li      %r4, 3
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r30
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lwz     %r3, 0x1A58(%r30)
        bl      fn_800DB6C8
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        # the hold (or pummel) entry after the state change: its callbacks
        # and the grab immunity
        .macro  hold_callbacks accessory, release
        lis     %r3, 0x800E
        addi    %r0, %r3, \accessory - 0x800E0000
        stw     %r0, 0x21B0(%r31)
        addi    %r0, %r3, \release - 0x800E0000
        stw     %r0, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        .endm

        pad_to  0x800DA2B0
fn_800DA2B0:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        change_state 216, 0
        hold_callbacks 0x800DA4A0, 0x800DA490
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DA31C
ftCo_CatchWait_IASA:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      fn_800DA4C0
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCo_800DD1E4
        cmpwi   %r3, 0
        beq     9f
1:      lwz     %r0, 4(%r30)
        cmpwi   %r0, 6
        beq     2f
        cmpwi   %r0, 20
        beq     2f
        cmpwi   %r0, 13
        beq     3f
        b       9f
2:      mr      %r3, %r31
        bl      it_802A7AAC
        b       9f
3:      mr      %r3, %r31
        bl      it_802BAC3C
9:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DA3D0
ftCo_CatchWait_Phys:
        hold_physics

        pad_to  0x800DA418
ftCo_CatchWait_Coll:
        coll_with ft_800841B8, 0x800DA440

        pad_to  0x800DA440
fn_800DA440:
        floor_lost

        .macro  release_callback
        li      %r0, 0
        lwz     %r4, 0x2C(%r3)
        stw     %r0, 0x21DC(%r4)
        blr
        .endm

        .macro  hold_accessory
        enter   8
        bl      fn_800DA054
        leave   8
        .endm

        pad_to  0x800DA490
fn_800DA490:
        release_callback

        pad_to  0x800DA4A0
fn_800DA4A0:
        hold_accessory

        pad_to  0x800DA4C0
fn_800DA4C0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x100
        beq     1f
        bl      fn_800DA4FC
        li      %r3, 1
        b       9f
1:      li      %r3, 0
9:      leave   8

        pad_to  0x800DA4FC
fn_800DA4FC:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0xEC(%r31)
        change_state 217, 0, zero
        hold_callbacks 0x800DA678, 0x800DA668
        lwz     %r31, 20(%r1)
        leave   24

        # when the animation is over, \fn(gobj)
        .macro  at_animation_end fn
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \fn
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x800DA568
ftCo_CatchAttack_Anim:
        at_animation_end fn_800DA2B0

        pad_to  0x800DA5A8
ftCo_CatchAttack_Phys:
        hold_physics

        pad_to  0x800DA5F0
ftCo_CatchAttack_Coll:
        coll_with ft_800841B8, 0x800DA618

        pad_to  0x800DA618
fn_800DA618:
        floor_lost

        pad_to  0x800DA668
fn_800DA668:
        release_callback

        pad_to  0x800DA678
fn_800DA678:
        hold_accessory

        pad_to  0x800DA698
ftCo_800DA698:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, CD(%r13)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x374(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x378(%r4)
        stfs    %f0, 0x84(%r31)
        b       2f
1:      lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x370(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
2:      change_state 218, 0
        cmplwi  %r30, 0
        beq     9f
        lwz     %r3, 0x1A58(%r31)
        bl      ftCo_CaptureCut_Enter
9:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800DA744
ftCo_CatchCut_Anim:
        at_animation_end ftCommon_8007D92C

        pad_to  0x800DA784
ftCo_CatchCut_Phys:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ft_80084DB0
        b       9f
1:      lwz     %r4, CD(%r13)
        lfs     %f1, 0x64(%r4)
        lfs     %f0, 0x128(%r3)
        fmuls   %f1, %f1, %f0
        bl      ftCommon_CalcGroundAccel_Deaccel
        mr      %r3, %r31
        bl      ftCommon_SetSelfMovementFromGroundedMovement
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800DA7E4
ftCo_CatchCut_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        bne     1f
        bl      ft_80084104
        b       9f
1:      lis     %r4, 0x8008
        addi    %r4, %r4, 0x2B1C
        bl      ft_8008370C
9:      leave   8
