# Umvari's capture entry at its guest address, written from its steps.
        .globl  ftCo_800BBB8C
        .text
        .set    BASE, 0x800BBB8C
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

start:
ftCo_800BBB8C:
        open_capture 40
        clear_bits 0x221B, 0xFE
        lfs     %f0, 0x2C(%r28)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DB368
        mr      %r3, %r30
        li      %r4, 276
        state_change
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x4B9C
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        close_capture 40
        pad_to  0x800BBC78
