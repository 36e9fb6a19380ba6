# Umvari's capture entry at its guest address, written from its steps.
        .globl  ftCo_800BBB8C
        .text
        .set    BASE, 0x800BBB8C
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

start:
ftCo_800BBB8C:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x2C(%r4)
        clean_up
        stw     %r29, 0x1A5C(%r31)
        stw     %r29, 0x1A58(%r31)
        lbz     %r0, 0x221B(%r31)
        andi.   %r0, %r0, 0xFB
        stb     %r0, 0x221B(%r31)
        lbz     %r0, 0x221B(%r31)
        andi.   %r0, %r0, 0xFE
        stb     %r0, 0x221B(%r31)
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
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
        pad_to  0x800BBC78
