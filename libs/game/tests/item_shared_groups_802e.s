# The shared gravity step at the guest address of a fruit item.
        .set    BASE, 0x802EE914
        .include "item_shared_groups_guest.inc"
        .text

        at      0x802EE914, itGnarlowapple_UnkMotion5_Phys
        gravity
