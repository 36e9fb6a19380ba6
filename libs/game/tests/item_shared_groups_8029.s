# The shared gravity steps at the guest addresses of the flame, fireball
# and bomb items of the third item group.
        .set    BASE, 0x8029ACCC
        .include "item_shared_groups_guest.inc"
        .text

        at      0x8029ACCC, itBlazebudflame_UnkMotion1_Phys
        gravity
        at      0x8029AED0, itBlazebudflame_UnkMotion3_Phys
        gravity
        at      0x8029B8A0, itBellunfireball_UnkMotion0_Phys
        gravity_and_spin
        at      0x8029E574, itHestorbomb_UnkMotion1_Phys
        gravity
        at      0x8029EAF0, itHestorbomb_UnkMotion2_Phys
        gravity_and_spin
        at      0x8029F04C, itHestorbomb_UnkMotion3_Phys
        gravity_and_spin
