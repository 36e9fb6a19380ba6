# Guest code of the bramwick1 balance platforms' lockstep test: weighing and
# tilt, return to level, the state machine and the load callback, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_bramwick1_balance_lockstep SOURCES stage_bramwick1_balance_lockstep.s
  BASE 0x801FC110
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=mpLib_80055E9C=0x80055E9C --defsym=mpLib_80057424=0x80057424)
