# The remaining stamina of a slot at its guest address, written from its
# steps: stamina minus the current entity's damage, both signed halfwords,
# when above 0, else 0.
        .include "sub23_slot_check.inc"
        .globl  Player_GetRemainingHP
        .globl  sub23_remaining_hp_test
        .text
Player_GetRemainingHP:
        enter_24_with_slot
        mulli   %r0, %r31, 3728
        lis     %r3, 0x8045
        addi    %r3, %r3, 0x3080
        add     %r4, %r3, %r0
        lha     %r5, 0x64(%r4)
        lbz     %r0, 0x0C(%r4)
        slwi    %r0, %r0, 1
        add     %r3, %r4, %r0
        lha     %r0, 0x60(%r3)
        subf    %r3, %r0, %r5
        cmpwi   %r3, 0
sub23_remaining_hp_test:
        bgt     2f
        li      %r3, 0
2:
        leave_24
