# Guest code of the boss projectiles' lockstep test: the bullet's state
# entries and animation and the bomb's flight physics written from their
# steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_boss_projectile_steps SOURCES item_boss_projectile_steps.s
  BASE 0x802F0BE8
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_80274C60=0x80274C60 --defsym=efSync_Spawn=0x8005FDDC
          --defsym=it_80272860=0x80272860 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
