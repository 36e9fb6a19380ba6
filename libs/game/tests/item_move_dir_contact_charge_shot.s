# The charge shot's stage-contact test in the direction of motion at its
# guest address.
        .include "item_move_dir_contact_guest.inc"
        .text
        .globl  it_802B5518
it_802B5518:
        move_dir_contact it_8026DA08
