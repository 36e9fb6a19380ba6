# The shared item callbacks at the guest addresses of the kinds of the
# second item group that register them, and of the capsule ball.
        .set    BASE, 0x8028C0D0
        .include "item_shared_groups_guest.inc"
        .text

        at      0x8028C0D0, itGshell_UnkMotion1_Phys
        gravity
        at      0x8028C2A4, itGshell_UnkMotion3_Phys
        gravity
        at      0x8028C34C, itGshell_UnkMotion4_Phys
        gravity
        at      0x8028CAC8, itGshell_UnkMotion8_Phys
        gravity
        at      0x8028E7D8, it_8028E7D8
        rest_from_stop
        at      0x8028E890, itLgun_UnkMotion1_Phys
        gravity
        at      0x8028EA08, itLgun_UnkMotion4_Phys
        gravity_and_spin
        at      0x8028F208, itFreeze_UnkMotion1_Phys
        gravity
        at      0x8028F318, itFreeze_Logic17_Dropped
        dropped_into_fall
        at      0x8028FC8C, itFoods_UnkMotion0_Phys
        gravity
        at      0x8028FE14, itFoods_UnkMotion3_Phys
        gravity
        at      0x80290070, itMsbomb_UnkMotion1_Phys
        gravity
        at      0x802901C0, itMsbomb_UnkMotion3_Phys
        gravity_and_spin
        at      0x80290560, itMsbomb_UnkMotion5_Phys
        gravity_and_spin
        at      0x80290E78, itFlipper_EnterResting
        rest_from_stop
        at      0x80292FF0, it_80292FF0
        rest_from_stop
        at      0x80293210, itBlazebud_UnkMotion1_Phys
        gravity
        at      0x80293414, itBlazebud_UnkMotion6_Phys
        gravity
        at      0x80294088, itHammer_UnkMotion1_Phys
        gravity
        at      0x8029424C, itHammer_UnkMotion4_Phys
        gravity
        at      0x8029455C, it_8029455C
        rest_from_stop
        at      0x80294654, itZephlet_UnkMotion1_Phys
        gravity
        at      0x80294AD0, it_80294AD0
        rest_from_stop
        at      0x80294B88, itScball_UnkMotion1_Phys
        gravity
        at      0x80294C14, itScball_Logic30_Dropped
        dropped_into_fall
        at      0x80294C6C, itScball_UnkMotion3_Phys
        gravity_and_spin
        at      0x80295554, itMetalB_Logic32_Dropped
        dropped_into_fall
        at      0x80295C68, it_80295C68
        rest_from_stop
        at      0x80295DC0, itSpyCloak_Logic33_Dropped
        dropped_into_fall
        at      0x80297A24, itTrovel_Motion1_Phys
        gravity
        at      0x80297FC8, itTrovel_Motion6_Phys
        gravity
        at      0x802980A0, itTrovel_Reflected
        reflected_off_floor
        .balign 4
zero:
        .float  0.0
