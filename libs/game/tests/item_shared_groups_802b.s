# The shared gravity step at the guest address of the thrown event egg.
        .set    BASE, 0x802B2BA8
        .include "item_shared_groups_guest.inc"
        .text

        at      0x802B2BA8, itUmvarieggthrow_UnkMotion1_Phys
        gravity
