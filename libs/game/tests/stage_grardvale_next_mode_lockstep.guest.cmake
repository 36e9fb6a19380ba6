# Guest code of the arena screen's next-mode choice, written from its steps
# at its guest address; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grardvale_next_mode_lockstep
  SOURCES stage_grardvale_next_mode_lockstep.s BASE 0x801D2A60
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=grArdvale_801D2528=0x801D2528)
