# The pulled victim's functions and the joint binding at their guest
# addresses, written from their steps: the breakout time, the capture entry,
# the pulls, the grab-connect callback, the two pulled states' physics and
# collision with their switches, the bind, the placement at the grip joint
# and the animation refresh step.
        .globl  ftCo_800DA824
        .globl  fn_800DA8E4
        .globl  fn_800DAA40
        .globl  fn_800DAADC
        .globl  fn_800DAC78
        .globl  fn_800DAD18
        .globl  ftCo_CapturePulledHi_Phys
        .globl  ftCo_CapturePulledHi_Coll
        .globl  fn_800DAECC
        .globl  fn_800DAEEC
        .globl  ftCo_CapturePulledLw_Phys
        .globl  ftCo_CapturePulledLw_Coll
        .globl  fn_800DB230
        .globl  ftCo_800DB368
        .globl  ftCo_800DB464
        .globl  ftCo_800DB500
        .text
        .set    BASE, 0x800DA824
        .set    file, 0x804D3D28
        .set    jexpr, 0x804D3D30
        .set    vexpr, 0x803C70A0
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_held_guest.inc"

        # the pull delta of the hold point at r1+\hold and the grip point at
        # r1+\grip in f4 (x), f5 (y), f6 (z); r31 the victim
        .macro  hold_and_grip hold, grip
        lwz     %r3, 0x1A58(%r31)
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2358(%r3)
        point_at \hold
        part_joint %r3, %r31, 2
        point_at \grip
        .endm

        .macro  delta_regs hold, grip
        lfs     %f1, \hold + 4(%r1)
        lfs     %f0, \grip + 4(%r1)
        fsubs   %f5, %f1, %f0
        lfs     %f1, \hold(%r1)
        lfs     %f0, \grip(%r1)
        fsubs   %f4, %f1, %f0
        lfs     %f1, \hold + 8(%r1)
        lfs     %f0, \grip + 8(%r1)
        fsubs   %f6, %f1, %f0
        .endm

        # position += (f4, f5, f6); r31 the victim
        .macro  move_by_regs
        lfs     %f0, 0xB0(%r31)
        fadds   %f0, %f0, %f4
        stfs    %f0, 0xB0(%r31)
        lfs     %f0, 0xB4(%r31)
        fadds   %f0, %f0, %f5
        stfs    %f0, 0xB4(%r31)
        lfs     %f0, 0xB8(%r31)
        fadds   %f0, %f0, %f6
        stfs    %f0, 0xB8(%r31)
        .endm

        # f4..f6 = the delta at r1+\at
        .macro  load_delta at
        lfs     %f4, \at(%r1)
        lfs     %f5, \at + 4(%r1)
        lfs     %f6, \at + 8(%r1)
        .endm

        # position += the delta at r1+\at; r31 the victim
        .macro  move_by at
        load_delta \at
        move_by_regs
        .endm

        # \dst = the lift limit, common +0x3C4 times the victim's scale
        .macro  lift_limit dst
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x3C4(%r3)
        lfs     %f1, 0x38(%r31)
        fmuls   \dst, %f0, %f1
        .endm

        # the two branches of the pull with the delta in f4..f6; r31 the
        # victim, \gp the grabber's record
        .macro  pull_branches gp
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     110f
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2170(\gp)
        move_by_regs
        b       111f
110:    lfs     %f0, 0xB4(%r31)
        fadds   %f0, %f5, %f0
        lfs     %f1, 0xB4(\gp)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2170(\gp)
111:
        .endm

        # the lift of a grounded victim into CapturePulledHi; r30 the gobj,
        # r31 the victim
        .macro  lift
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        bl      ftCommon_UnlockECB
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        li      %r4, 223
        change_from_f1 0x4000
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        bl      fn_800DAA40
        test_bound %r31
        bne     120f
        mr      %r3, %r30
        lis     %r4, fn_800DAECC@ha
        addi    %r4, %r4, fn_800DAECC@l
        bl      ft_80083C00
120:    lwz     %r29, 0x28(%r30)
        addi    %r28, %r31, 0xB0
        translate %r29, %r28, file, jexpr, vexpr
        .endm

start:
ftCo_800DA824:
        enter   56
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        hold_duration 0x354, bias
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
        # the last steps of the capture entry's epilogue, which does not fit
        # in its own guest size
capture_entry_return:
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        pad_to  0x800DA8E4
fn_800DA8E4:
        enter   80
        stfd    %f31, 72(%r1)
        stmw    %r28, 56(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        lwz     %r31, 0x2C(%r3)
        clean_up
        stw     %r29, 0x1A5C(%r31)
        stw     %r29, 0x1A58(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x221B(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x221B(%r31)
        lwz     %r3, 0x2C(%r29)
        lfs     %f0, 0x2C(%r3)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        hold_duration 0x354, bias
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        lfs     %f0, zero(%r2)
        li      %r0, 0
        stfs    %f0, 0x2340(%r31)
        stb     %r0, 0x234C(%r31)
        stfs    %f0, 0x2344(%r31)
        stw     %r0, 0x2348(%r31)
        mr      %r3, %r30
        mr      %r4, %r28
        state_change
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lmw     %r28, 56(%r1)
        b       capture_entry_return

        pad_to  0x800DAA40
fn_800DAA40:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2C(%r4)
        addi    %r4, %r1, 24
        bl      fn_800DAC78
        load_delta 24
        pull_branches %r30
        close2  48

        pad_to  0x800DAADC
fn_800DAADC:
        open2   72
        stw     %r29, 60(%r1)
        mr      %r29, %r4
        lwz     %r0, 0xE0(%r31)
        li      %r5, 226
        cmpwi   %r0, 0
        beq     1f
        li      %r5, 223
1:      bl      fn_800DA8E4
        lwz     %r29, 0x2C(%r29)
        mr      %r3, %r30
        addi    %r4, %r1, 36
        bl      fn_800DAC78
        load_delta 36
        pull_branches %r29
        lwz     %r12, 0x21A8(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        stw     %r28, 56(%r1)
        lwz     %r29, 0x28(%r30)
        addi    %r28, %r31, 0xB0
        translate %r29, %r28, file, jexpr, vexpr
        lwz     %r28, 56(%r1)
        lwz     %r29, 60(%r1)
        close2  72

        pad_to  0x800DAC70
ftCo_CapturePulledHi_Anim:
        blr
ftCo_CapturePulledHi_IASA:
        blr

fn_800DAC78:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        hold_and_grip 44, 32
        lfs     %f1, 44(%r1)
        lfs     %f0, 32(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0(%r30)
        lfs     %f1, 48(%r1)
        lfs     %f0, 36(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 4(%r30)
        lfs     %f1, 52(%r1)
        lfs     %f0, 40(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 8(%r30)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        leave   64

        pad_to  0x800DAD18
fn_800DAD18:
        open1   80
        hold_and_grip 32, 44
        delta_regs 32, 44
        lift_limit %f8
        move_by_regs
        fcmpo   %cr0, %f5, %f8
        mfcr    %r0
        rlwinm  %r3, %r0, 2, 31, 31
        close1  80

        pad_to  0x800DADE8
ftCo_CapturePulledHi_Phys:
        open1   80
        hold_and_grip 32, 44
        delta_regs 32, 44
        move_by_regs
        close1  80

        pad_to  0x800DAE94
ftCo_CapturePulledHi_Coll:
        coll_unless_bound ft_80083C00, fn_800DAECC

        pad_to  0x800DAECC
fn_800DAECC:
        forward fn_800DAEEC

        pad_to  0x800DAEEC
fn_800DAEEC:
        open2   88
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        li      %r4, 226
        change_from_f1 0x4000
        hold_and_grip 40, 52
        delta_regs 40, 52
        lwz     %r3, 0x1A58(%r31)
        lwz     %r4, 0x2C(%r3)
        pull_branches %r4
        close2  88

        pad_to  0x800DB004
ftCo_CapturePulledLw_Anim:
        blr
ftCo_CapturePulledLw_IASA:
        blr

ftCo_CapturePulledLw_Phys:
        open2   96
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        hold_and_grip 48, 60
        delta_regs 48, 60
        lift_limit %f7
        move_by_regs
        fcmpo   %cr0, %f5, %f7
        ble     1f
        bun     1f
        lift
1:      lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        close2  96

        pad_to  0x800DB1F8
ftCo_CapturePulledLw_Coll:
        coll_unless_bound ft_8008403C, fn_800DB230

        pad_to  0x800DB230
fn_800DB230:
        open2   40
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        lift
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        close2  40

        pad_to  0x800DB368
ftCo_800DB368:
        enter   56
        stmw    %r28, 40(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        part_joint %r29, %r30, 52
        test_bound %r31
        bne     9f
        part_joint %r28, %r31, 2
        lfs     %f0, zero(%r2)
        stfs    %f0, 32(%r1)
        stfs    %f0, 28(%r1)
        stfs    %f0, 24(%r1)
        stfs    %f0, 20(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 20
        bl      ftParts_JObjSetRotation
        assert_nonzero %r28, 979, file, jexpr
        addi    %r4, %r31, 0x2174
        assert_nonzero %r4, 980, file, vexpr
        copy3   %r31, 0x2174, %r28, 0x38
        mr      %r3, %r28
        mr      %r4, %r29
        bl      lb_8000C1C0
        lbz     %r0, 0x2226(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x2226(%r31)
9:      lmw     %r28, 40(%r1)
        leave   56

        pad_to  0x800DB464
ftCo_800DB464:
        place_at_grip

        pad_to  0x800DB500
ftCo_800DB500:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x2C(%r3)
        test_bound %r31
        beq     8f
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        mr      %r4, %r3
        mr      %r3, %r31
        bl      ftAnim_8006F368
        cmpwi   %r3, 0
        beq     8f
        part_joint %r30, %r31, 2
        assert_nonzero %r30, 979, file, jexpr
        addi    %r4, %r31, 0x2174
        assert_nonzero %r4, 980, file, vexpr
        copy3   %r31, 0x2174, %r30, 0x38
8:      test_bound %r31
        beq     9f
        mr      %r3, %r31
        bl      ftAnim_8006DF0C
9:      close2  24
        pad_to  0x800DB5D8
