# Guest code of the respawn glide's lockstep test, written from its steps at
# its guest address.
korv_guest_code(TARGET game_test_support NAME ft_movement_rebirth_phys SOURCES ft_movement_rebirth_phys.s BASE 0x800D535C
  LDFLAGS --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=Stage_80224E38=0x80224E38
    --defsym=Player_GetSomePos=0x80032E10 --defsym=ftCommon_800804EC=0x800804EC
    --defsym=ftCommon_8007F8B4=0x8007F8B4)
