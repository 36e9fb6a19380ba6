# Guest code of the Snerk's turn lockstep test: the fall's quarter turn and
# the knock-away spin written from their steps at their guest addresses,
# with their constants in a table of their own; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_snerk_turns SOURCES item_snerk_turns.s BASE 0x802E1D2C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
