# The thrown switch of Drazen's captive, the Saxil captures and Saxil's
# thrown entry at their guest addresses, written from their steps.
        .globl  ftCo_800BCE64
        .globl  ftCo_800BCF18
        .globl  ftCo_800BD000
        .globl  ftCo_800BD0E8
        .text
        .set    BASE, 0x800BCE64
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

        # the victim takes the capturer's facing; r31 the victim's fighter
        .macro  partner_facing
        lwz     %r5, 0x1A58(%r31)
        lwz     %r5, 0x2C(%r5)
        lfs     %f0, 0x2C(%r5)
        stfs    %f0, 0x2C(%r31)
        .endm

        .macro  follow_joint
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x1AF8
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        .endm

        .macro  saxil_capture a, b
        open_capture 40
        clear_bits 0x221B, 0xFE
        lfs     %f0, 0x2C(%r28)
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DB368
        mr      %r3, %r30
        li      %r4, \a
        change_from_start 0
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        mr      %r3, %r30
        li      %r4, \b
        bl      ftCo_800BD0E8
        close_capture 40
        .endm

start:
ftCo_800BCE64:
        enter   48
        stw     %r31, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        partner_facing
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5080
        lfs     %f1, 0x894(%r31)
        lfs     %f2, one(%r2)
        lfs     %f3, zero(%r2)
        lwz     %r6, 0x1A58(%r31)
        bl      Fighter_ChangeMotionState
        follow_joint
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        pad_to  0x800BCF18
ftCo_800BCF18:
        saxil_capture 301, 303
        pad_to  0x800BD000
ftCo_800BD000:
        saxil_capture 302, 304
        pad_to  0x800BD0E8
ftCo_800BD0E8:
        open    48
        partner_facing
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        li      %r5, 0
        beq     1f
        lis     %r5, 0x20
1:      lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        lwz     %r6, 0x1A58(%r31)
        bl      Fighter_ChangeMotionState
        follow_joint
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   48
        pad_to  0x800BD17C
