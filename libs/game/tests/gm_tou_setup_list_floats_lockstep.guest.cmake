# Two of the tournament setup's list displays, written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_setup_list_floats_lockstep
  SOURCES gm_tou_setup_list_floats_lockstep.s
  BASE 0x80191D38
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=fn_8018F62C=0x8018F62C --defsym=fn_8018FDC4=0x8018FDC4
          --defsym=fn_8018F71C=0x8018F71C --defsym=fn_8019044C=0x8019044C)
