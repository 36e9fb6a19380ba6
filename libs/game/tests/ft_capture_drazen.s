# Drazen's captive at its guest addresses, written from the steps: the model
# scale wrapper, the mash and wriggle steps, the two capture set-ups, the
# squeezed states' entries and steps, the wait states' entries and steps and
# the thrown entry.
        .globl  ftCo_800BC438
        .globl  ftCo_800BC458
        .globl  ftCo_800BC4A8
        .globl  ftCo_800BC7E0
        .globl  ftCo_800BC8D4
        .globl  ftCo_800BC9C8
        .globl  ftCo_CaptureDamageDrazen_Anim
        .globl  ftCo_800BCAF4
        .globl  ftCo_CaptureDamageDrazenAir_Anim
        .globl  ftCo_800BCC20
        .globl  ftCo_CaptureWaitDrazen_Anim
        .globl  ftCo_800BCD00
        .globl  ftCo_CaptureWaitDrazenAir_Anim
        .globl  ftCo_800BCDE0
        .text
        .set    BASE, 0x800BC438
        .set    bias, 0x1000
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

        .macro  joint_assert line
        assert_nonzero %r29, 0x3BA0, \line, 8
        .endm

        # one axis of the nudge: f31 the offset, \field the translation
        .macro  nudge field, read_line, add_line
        joint_assert \read_line
        lfs     %f0, \field(%r29)
        fadds   %f0, %f31, %f0
        fabs    %f0, %f0
        lfs     %f1, 0x2350(%r31)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     103f
        joint_assert \add_line
        lfs     %f0, \field(%r29)
        fadds   %f0, %f0, %f31
        stfs    %f0, \field(%r29)
        mark_dirty %r29
103:
        .endm

        .macro  capture_setup enter_damage
        open_capture 40
        clear_bits 0x221B, 0xFE
        lfs     %f0, 0x2C(%r28)
        stfs    %f0, 0x2C(%r31)
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132DC0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2348(%r31)
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DB368
        mr      %r3, %r30
        bl      \enter_damage
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132E10
        stfs    %f1, 0x234C(%r31)
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132E20
        stfs    %f1, 0x2350(%r31)
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        close_capture 40
        .endm

        .macro  squeezed_entry id
        open    24
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        li      %r5, 0
        beq     1f
        lis     %r5, 0x20
1:      mr      %r3, %r30
        li      %r4, \id
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        lwz     %r6, 0x1A58(%r31)
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x4B9C
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   24
        .endm

        # the break-out: Drazen lets go, the captive turns about into CaptureCut
        .macro  break_out
        lwz     %r3, 0x1A58(%r31)
        li      %r4, 0
        bl      ftCo_800DA698
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        bl      ftCo_CaptureCut_Enter
        .endm

        .macro  squeeze_step wait
        open    32
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        bl      \wait
        b       9f
1:      mr      %r3, %r30
        bl      ftCo_800BC458
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     2f
        mr      %r3, %r30
        bl      ftCo_800BC4A8
        b       9f
2:      break_out
9:      close   32
        .endm

        .macro  wait_entry id
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, \id
        state_change
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x4B9C
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        .endm

        .macro  wait_step
        open    32
        bl      ftCo_800BC458
        lfs     %f1, 0x1A4C(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        break_out
        b       9f
1:      mr      %r3, %r30
        bl      ftCo_800BC4A8
9:      close   32
        .endm

start:
ftCo_800BC438:
        enter   8
        bl      Fighter_UpdateModelScale
        leave   8

ftCo_800BC458:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132DD0
        lfs     %f0, 0x1A4C(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1A4C(%r31)
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132DE0
        mr      %r3, %r31
        bl      ftCommon_GrabMash
        stw     %r3, 0x2340(%r31)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        pad_to  0x800BC4A8
ftCo_800BC4A8:
        enter   112
        stfd    %f31, 104(%r1)
        stfd    %f30, 96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     5f
        mr      %r3, %r31
        li      %r4, 3
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r29, %r4, %r0
        lis     %r3, 0x4330
        lfd     %f1, bias(%r2)
        lfs     %f2, 0x234C(%r31)
        lbz     %r0, 0x1A50(%r31)
        extsb   %r0, %r0
        xoris   %r0, %r0, 0x8000
        stw     %r0, 76(%r1)
        stw     %r3, 72(%r1)
        lfd     %f0, 72(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f31, %f0, %f2
        lbz     %r0, 0x1A51(%r31)
        extsb   %r0, %r0
        xoris   %r0, %r0, 0x8000
        stw     %r0, 68(%r1)
        stw     %r3, 64(%r1)
        lfd     %f0, 64(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f30, %f0, %f2
        nudge   0x40, 1019, 1126
        fmr     %f31, %f30
        nudge   0x3C, 1006, 1114
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, one(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2348(%r31)
        lfs     %f1, zero(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     5f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     5f
        mr      %r3, %r30
        lfs     %f1, one(%r2)
        bl      ftAnim_SetAnimRate
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x2348(%r31)
5:      lfs     %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132DF0
        stfs    %f1, 0x2348(%r31)
        lwz     %r3, 0x1A58(%r31)
        bl      ftDz_SpecialS_80132E00
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
9:      lwz     %r0, 116(%r1)
        lfd     %f31, 104(%r1)
        lfd     %f30, 96(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 112
        blr

        pad_to  0x800BC7E0
ftCo_800BC7E0:
        capture_setup ftCo_800BC9C8
        pad_to  0x800BC8D4
ftCo_800BC8D4:
        capture_setup ftCo_800BCAF4
        pad_to  0x800BC9C8
ftCo_800BC9C8:
        squeezed_entry 279
        pad_to  0x800BCA54
ftCo_CaptureDamageDrazen_Anim:
        squeeze_step ftCo_800BCC20
        pad_to  0x800BCAF4
ftCo_800BCAF4:
        squeezed_entry 284
        pad_to  0x800BCB80
ftCo_CaptureDamageDrazenAir_Anim:
        squeeze_step ftCo_800BCD00
        pad_to  0x800BCC20
ftCo_800BCC20:
        wait_entry 280
        pad_to  0x800BCC7C
ftCo_CaptureWaitDrazen_Anim:
        wait_step
        pad_to  0x800BCD00
ftCo_800BCD00:
        wait_entry 285
        pad_to  0x800BCD5C
ftCo_CaptureWaitDrazenAir_Anim:
        wait_step
        pad_to  0x800BCDE0
ftCo_800BCDE0:
        open    48
        lwz     %r5, 0x1A58(%r31)
        lwz     %r5, 0x2C(%r5)
        lfs     %f0, 0x2C(%r5)
        stfs    %f0, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        change_from_start 0
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x1AF8
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   48
        pad_to  0x800BCE64
