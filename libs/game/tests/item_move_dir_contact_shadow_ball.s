# The shadow ball's stage-contact test in the direction of motion at its
# guest address.
        .include "item_move_dir_contact_guest.inc"
        .text
        .globl  it_802C4F50
it_802C4F50:
        move_dir_contact it_8026DA08
