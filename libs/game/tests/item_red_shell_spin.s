# The red shell's resting and released collision steps written from their
# steps at their guest addresses, for the lockstep test of the spin they run
# on the ground: the child joint's Y rotation turned by the spin rate times
# the speed's absolute value, and the joint marked by its flags. Singles in
# the operand order of the steps; 0.0 in a table behind the code.
        .set    BASE, 0x8028D6CC
        .set    ENTER_REST, 0x8028D62C
        .set    ENTER_FALL, 0x8028D7F0

        .include "item_kind_guest.inc"

        .include "item_red_shell_guest.inc"

        .text
        .globl  itRshell_UnkMotion0_Coll
itRshell_UnkMotion0_Coll:
        prologue 48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        address %r4, ENTER_FALL
        bl      it_8026D62C
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 0
        bne     9f
        spin
9:      li      %r3, 0
        epilogue 48

        at      0x8028E414
        .globl  itRshell_UnkMotion7_Coll
itRshell_UnkMotion7_Coll:
        prologue 56
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        address %r4, ENTER_REST
        address %r5, ENTER_FALL
        bl      it_8026E8C4
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 0
        bne     9f
        spin
9:      li      %r3, 0
        epilogue 56

ZERO:           .float  0.0
