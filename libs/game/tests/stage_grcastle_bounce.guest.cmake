# Guest code of the castle block row's bounce lockstep test, written from its
# steps at its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grcastle_bounce SOURCES stage_grcastle_bounce.s BASE 0x801D02B8
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_8026F7C8=0x8026F7C8
          --defsym=TUL_JObjSetFlags=0x80371D00 --defsym=TUL_JObjClearFlags=0x80371F00)
