# Guest code of the winner display's relay lockstep test: the lead and the
# following model's procs at their guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_bracket_relay_lockstep SOURCES gm_tou_bracket_relay_lockstep.s
  BASE 0x801985D4
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjGetDObj=0x80371BEC
          --defsym=TUL_DObjGetFlags=0x8035DDA0)
