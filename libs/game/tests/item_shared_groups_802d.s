# The shared gravity step at the guest addresses of four creature items.
        .set    BASE, 0x802D54CC
        .include "item_shared_groups_guest.inc"
        .text

        at      0x802D54CC, itDellow_UnkMotion5_Phys
        gravity
        at      0x802D5530, itDellow_UnkMotion6_Phys
        gravity
        at      0x802D594C, itDellow_UnkMotion3_Phys
        gravity
        at      0x802D60D0, itTesselk_UnkMotion2_Phys
        gravity
        at      0x802D6E3C, itDobble_UnkMotion2_Phys
        gravity
        at      0x802D7374, itHarrowel_UnkMotion2_Phys
        gravity
