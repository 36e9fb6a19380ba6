# Guest code of the barrel's roll and pose lockstep test, written from their
# steps at their guest addresses; the assertion and the dirty marking are
# host stand-ins, the constants a table the test writes.
korv_guest_code(TARGET game_test_support NAME item_barrel_motion SOURCES item_barrel_motion.s BASE 0x802874F0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
