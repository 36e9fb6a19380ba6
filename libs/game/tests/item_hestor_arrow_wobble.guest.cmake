# Guest code of the arrow's wobble lockstep test: the wobble step written
# from its steps at its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_arrow_wobble SOURCES item_hestor_arrow_wobble.s
  BASE 0x802A81C4
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
