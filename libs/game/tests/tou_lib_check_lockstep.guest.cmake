# Guest code of the tournament library's second lockstep test: the bracket
# presentation proc's camera and shake steps, two line drawers and their
# render callback,
# the record accessor and the pending-node search, written from their steps
# at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME tou_lib_check_lockstep SOURCES tou_lib_check_lockstep.s
  BASE 0x8018B090
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=mn_8022F410=0x8022F410 --defsym=mn_8022F470=0x8022F470
          --defsym=fn_80190520=0x80190520 --defsym=fn_801904D0=0x801904D0
          --defsym=DrawRectangle=0x80391580 --defsym=TUL_FogSet=0x8037D970
          --defsym=tul_80391A04=0x80391A04 --defsym=fn_8018DC18=0x8018DC18)
