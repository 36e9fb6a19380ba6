# The lying recovery's entry at its guest address, written from its steps:
# its own frame stores (LR, back chain, r31 then r30) and the two constants
# of the state change read from the small data.
        .include "ft_damage_guest.inc"
        .text
        .globl  ftCo_DownSpot_Enter

# 0x800C8B74
ftCo_DownSpot_Enter:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 190
        bl      ftData_80085FD4
        lwz     %r0, 20(%r3)
        li      %r4, 198
        cmpwi   %r0, 0
        beq     1f
        li      %r4, 190
1:      mr      %r3, %r30
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, -0x6B88(%r2)
        lfs     %f2, -0x6B84(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        li      %r0, 0
        stb     %r0, 0x2344(%r31)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
