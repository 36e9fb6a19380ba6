# Guest code of the story stage's spawner step, written from its steps at its
# guest address; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grstory_spawner_lockstep
  SOURCES stage_grstory_spawner_lockstep.s BASE 0x801E3418
  LDFLAGS --defsym=it_8026B3C0=0x8026B3C0 --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
  --defsym=it_802D8618=0x802D8618)
