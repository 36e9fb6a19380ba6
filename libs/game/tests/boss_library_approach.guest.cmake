# Guest code of the boss library's approach lockstep test: the approach of a
# target point written from its steps at its guest address; the vector
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME boss_library_approach SOURCES boss_library_approach.s
  BASE 0x8015BE40
  LDFLAGS --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Normalize=0x8000D2EC)
