# The shared item callbacks at the guest addresses of a fireball's flight,
# a pill's reflection and a creature item's fall.
        .set    BASE, 0x802C031C
        .include "item_shared_groups_guest.inc"
        .text

        at      0x802C031C, itJaskelfireball_UnkMotion0_Phys
        gravity_and_spin
        at      0x802C13CC, itFerrundPill_Reflected
        reflected_off_floor
        at      0x802C94A8, itKorrum_UnkMotion3_Phys
        gravity
