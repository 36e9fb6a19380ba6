# The shared gravity step at the guest addresses of the capsule, heart and
# star items.
        .set    BASE, 0x8027D178
        .include "item_shared_groups_guest.inc"
        .text

        at      0x8027D178, itCapsule_UnkMotion4_Phys
        gravity
        at      0x80283ECC, itHeart_UnkMotion3_Phys
        gravity
        at      0x80284704, itStar_UnkMotion0_Phys
        gravity
