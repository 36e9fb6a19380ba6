# Guest code of the match clock's lockstep tests: the timer's hundredths,
# written from its steps.
korv_guest_code(TARGET game_test_support NAME gm_match_clock_lockstep SOURCES gm_match_clock_lockstep.s
  BASE 0x8016AF0C
  LDFLAGS --defsym=gm_8016B110=0x8016B110)
