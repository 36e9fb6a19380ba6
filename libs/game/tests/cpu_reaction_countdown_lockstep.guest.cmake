# Guest code of the CPU reaction countdown, written from its steps at its
# guest address; the draw is a host stand-in.
korv_guest_code(TARGET game_test_support NAME cpu_reaction_countdown_lockstep SOURCES cpu_reaction_countdown_lockstep.s
  BASE 0x800B9704
  LDFLAGS --defsym=TUL_Randf=0x80380528)
