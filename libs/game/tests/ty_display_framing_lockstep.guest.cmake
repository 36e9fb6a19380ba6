# Guest code of the trophy display's camera framing lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_framing_lockstep
  SOURCES ty_display_framing_lockstep.s
  BASE 0x80319EF0
  LDFLAGS --defsym=TUL_CObjGetEyePosition=0x80368784 --defsym=TUL_CObjSetInterest=0x80368718
          --defsym=TUL_CObjSetEyePosition=0x803687F0 --defsym=tanf=0x803261BC
          --defsym=TUL_CObjSetFov=0x80369BEC --defsym=lb_8000D008=0x8000D008
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=OSReport=0x803456A8)
