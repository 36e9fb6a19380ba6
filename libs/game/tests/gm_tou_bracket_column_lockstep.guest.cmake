# Guest code of the bracket scene's column lockstep test: the match-up
# panel and the bouncing marker written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_bracket_column_lockstep SOURCES gm_tou_bracket_column_lockstep.s
  BASE 0x80196FFC
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8018F62C=0x8018F62C
          --defsym=fn_8018FDC4=0x8018FDC4 --defsym=fn_8019044C=0x8019044C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_SisLib_803A7548=0x803A7548
          --defsym=__assert=0x80388220)
