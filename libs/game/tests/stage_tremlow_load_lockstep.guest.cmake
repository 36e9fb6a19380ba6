# Guest code of the race-track platforms' load-callback lockstep test,
# written from its steps at its guest address; __assert is a host stand-in.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_load_lockstep SOURCES stage_tremlow_load_lockstep.s
  BASE 0x801E8560
  LDFLAGS --defsym=__assert=0x80388220)
