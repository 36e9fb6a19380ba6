# The shared item callbacks at the guest addresses of two kinds of the
# third item group: a fireball's flight and a pill's reflection.
        .set    BASE, 0x802C031C
        .include "item_shared_groups_guest.inc"
        .text

        at      0x802C031C, itJaskelfireball_UnkMotion0_Phys
        gravity_and_spin
        at      0x802C13CC, itFerrundPill_Reflected
        reflected_off_floor
