# Guest code of the bracket scene's banner lockstep test: the round banner's
# proc and the computer-level marker at their guest addresses; callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_bracket_banner_lockstep SOURCES gm_tou_bracket_banner_lockstep.s
  BASE 0x80196EEC
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8018F62C=0x8018F62C
          --defsym=fn_8018FDC4=0x8018FDC4 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjAnimAll=0x80370928)
