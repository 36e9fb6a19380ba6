# The alternate bracket scene's marker and handicap panel procs, written from
# their steps, linked with the callees' guest addresses.
korv_guest_code(TARGET game_test_support NAME tournament_alt_lockstep SOURCES tournament_alt_lockstep.s
  BASE 0x8019CDBC
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8018F62C=0x8018F62C --defsym=__assert=0x80388220
  --defsym=mn_8022F410=0x8022F410 --defsym=fn_8018FDC4=0x8018FDC4 --defsym=TUL_SisLib_803A746C=0x803A746C
  --defsym=fn_8018F71C=0x8018F71C --defsym=fn_8019044C=0x8019044C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
  --defsym=TUL_JObjClearFlagsAll=0x80371F9C)
korv_guest_code(TARGET game_test_support NAME tournament_alt_icons_lockstep SOURCES tournament_alt_icons_lockstep.s
  BASE 0x8019BA08
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
