# Guest code of the boss library's range and chase lockstep test: the random
# value in a range and the two chases along x written from their steps at
# their guest addresses; the draw and the opponent's position are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME boss_library_range_chase SOURCES boss_library_range_chase.s
  BASE 0x8015BD24
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=ftBossLib_8015C208=0x8015C208)
