# Guest code of the bracket scene's lockstep test: the bouncing marker of a
# match-up player, written from its steps at its guest address; its callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_bracket_marker_lockstep SOURCES gm_tou_bracket_marker_lockstep.s
  BASE 0x801977AC
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8018F62C=0x8018F62C
          --defsym=fn_8018FDC4=0x8018FDC4 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
