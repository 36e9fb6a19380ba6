# The slot's relative scale at its guest address, written from its steps:
# the current fighter's value from the fighter library divided, in single
# precision, by the slot's model scale.
        .include "sub23_slot_check.inc"
        .globl  Player_80032BB0
        .globl  sub23_relative_scale_divide
        .globl  sub23_relative_scale_load
        .text
Player_80032BB0:
        enter_24_with_slot
        mulli   %r0, %r31, 3728
        lis     %r3, 0x8045
        addi    %r3, %r3, 0x3080
        add     %r31, %r3, %r0
        lbz     %r0, 0x0C(%r31)
        slwi    %r0, %r0, 2
        add     %r3, %r31, %r0
        lwz     %r3, 0xB0(%r3)
        bl      ftLib_800869F8
sub23_relative_scale_load:
        lfs     %f0, 0x5C(%r31)
sub23_relative_scale_divide:
        fdivs   %f1, %f1, %f0
        leave_24
