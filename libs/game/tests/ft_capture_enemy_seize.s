# The seizing enemy's capture of a fighter at its guest addresses, written
# from its steps: the set-up with its struggle timer, the struggle step, the
# collision callbacks and the backwards release.
        .globl  ftCo_800C7590
        .globl  ftCo_CaptureMorrowen_Anim
        .globl  ftCo_CaptureMorrowen_Coll
        .globl  fn_800C77E0
        .globl  ftCo_800C7800
        .globl  fn_800C7890
        .text
        .set    BASE, 0x800C7590
        .set    cd, -0x514C
        .set    bias, 0x1000
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

start:
ftCo_800C7590:
        enter   56
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        clean_up
        mr      %r3, %r30
        li      %r4, -1
        lfs     %f1, zero(%r2)
        bl      ftCo_8008DCE0
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        li      %r4, 333
        change_from_start 0x1080, 0
        lis     %r3, 0x800C
        addi    %r3, %r3, 0x74CC
        stw     %r3, 0x21DC(%r31)
        lis     %r3, 0x800C
        addi    %r3, %r3, 0x7568
        stw     %r3, 0x21E4(%r31)
        lwz     %r0, 0x1868(%r31)
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        hold_duration 0x71C, bias
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_InitGrab
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        set_bits 0x221D, 0x04
        set_bits 0x2220, 0x10
        lwz     %r3, 0x2340(%r31)
        mr      %r4, %r30
        li      %r5, 0
        lfs     %f1, zero(%r2)
        bl      it_802EAAEC
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 0
        bl      ftCommon_8007EBAC
        li      %r3, 2
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        pad_to  0x800C7734
ftCo_CaptureMorrowen_Anim:
        open    24
        hold_step 0x734, zero
        bne     9f
        lwz     %r3, 0x2340(%r31)
        bl      it_802EAE80
        mr      %r3, %r30
        bl      ftCo_800C7800
9:      close   24

        pad_to  0x800C77B8
ftCo_CaptureMorrowen_Coll:
        enter   8
        lis     %r4, 0x800C
        addi    %r4, %r4, 0x77E0
        bl      ft_8008403C
        leave   8

        pad_to  0x800C77E0
fn_800C77E0:
        enter   8
        bl      ftCo_80090780
        leave   8

        pad_to  0x800C7800
ftCo_800C7800:
        open    24
        lwz     %r4, cd(%r13)
        lfs     %f0, 0x2C(%r31)
        fneg    %f1, %f0
        lfs     %f0, 0x370(%r4)
        fmuls   %f0, %f1, %f0
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        stfs    %f0, 0x80(%r31)
        b       2f
1:      stfs    %f0, 0xEC(%r31)
2:      mr      %r3, %r30
        li      %r4, 229
        state_change
        lwz     %r3, cd(%r13)
        lwz     %r0, 0x73C(%r3)
        stw     %r0, 0x2108(%r31)
        close   24

        pad_to  0x800C7890
fn_800C7890:
        enter   8
        bl      ftCo_800C7A30
        leave   8
        pad_to  0x800C78B0
