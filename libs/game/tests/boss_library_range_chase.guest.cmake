# Guest code of the boss library's range and chase lockstep test: the random
# value in a range, the two chases along x, the turn and the floor bounds
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME boss_library_range_chase SOURCES boss_library_range_chase.s
  BASE 0x8015BD24
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=ftBossLib_8015C208=0x8015C208
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=mpFloorGetRight=0x80053FF4 --defsym=mpFloorGetLeft=0x80054158)
