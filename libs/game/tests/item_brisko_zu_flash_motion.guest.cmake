# Guest code of the psychic orb's motion lockstep test: its start and its
# charging physics written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brisko_zu_flash_motion SOURCES item_brisko_zu_flash_motion.s
  BASE 0x802AAA80
  LDFLAGS --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_80272940=0x80272940 --defsym=Item_80268E5C=0x80268E5C
    --defsym=it_80275158=0x80275158 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
    --defsym=db_80225DD8=0x80225DD8 --defsym=ftPv_SpecialNBk_800FEC78=0x800FEC78
    --defsym=ftBk_SpecialN_CheckSpecialNHold=0x80116EBC --defsym=ftLib_GetLStick=0x800865D8)
