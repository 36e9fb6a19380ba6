# Rovard's capture entry and its collision callback at their guest
# addresses, written from their steps.
        .globl  ftCo_8009CA0C
        .globl  ftCo_CaptureRovard_Coll
        .text
        .set    BASE, 0x8009CA0C
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"
        .include "ft_capture_macros.inc"

start:
ftCo_8009CA0C:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        clean_up
        stw     %r29, 0x1A5C(%r31)
        stw     %r29, 0x1A58(%r31)
        clear_bits 0x221B, 0xFB
        lwz     %r3, 0x2C(%r29)
        lfs     %f0, 0x2C(%r3)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        li      %r3, 1
        bne     1f
        lwz     %r3, 0x2C(%r29)
        mr      %r4, %r31
        bl      ftCo_800DB368
        li      %r3, 0
1:      lbz     %r0, 0x221B(%r31)
        rlwimi  %r0, %r3, 0, 31, 31
        stb     %r0, 0x221B(%r31)
        mr      %r3, %r30
        li      %r4, 275
        change_from_start 0
        lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     2f
        lis     %r3, 0x800E
        addi    %r3, %r3, -0x4B9C
        stw     %r3, 0x21B0(%r31)
2:      mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        pad_to  0x8009CB10
ftCo_CaptureRovard_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2226(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     1f
        bl      ft_80083B68
1:      leave   8
