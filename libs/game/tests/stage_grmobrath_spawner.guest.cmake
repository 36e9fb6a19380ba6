# Guest code of the jungle stage's spawner lockstep test: the spawner step
# written from its steps at its guest address; the callees, the map-object
# creation among them, are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grmobrath_spawner SOURCES stage_grmobrath_spawner.s
  BASE 0x801D7BBC
  LDFLAGS --defsym=gm_8016B238=0x8016B238 --defsym=it_8026D324=0x8026D324 --defsym=TUL_Randf=0x80380528
          --defsym=TUL_Randi=0x80380580 --defsym=grMobrath_801D5340=0x801D5340 --defsym=it_802E18B4=0x802E18B4
          --defsym=it_80286088=0x80286088 --defsym=Ground_801C4A08=0x801C4A08)
