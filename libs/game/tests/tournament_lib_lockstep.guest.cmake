# Guest code of the tournament library's lockstep test: the animation frame,
# the joint placement setters and the bracket camera's aim, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME tournament_lib_lockstep SOURCES tournament_lib_lockstep.s
  BASE 0x8018F71C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=TUL_CObjSetEyePosition=0x803687F0)
