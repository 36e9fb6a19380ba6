# Guest code of the sprugg lurker's lockstep test: its per-frame cycle and its
# choice of the next slot, written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_sprugg_lurker_lockstep SOURCES stage_sprugg_lurker_lockstep.s
  BASE 0x801FEA00
  LDFLAGS --defsym=Ground_801C53EC=0x801C53EC --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=grSprugg_801FF068=0x801FF068 --defsym=grAnime_801C83D0=0x801C83D0 --defsym=TUL_Randi=0x80380580
          --defsym=Ground_801C5440=0x801C5440 --defsym=Ground_801C5544=0x801C5544
          --defsym=grSprugg_801FF0E0=0x801FF0E0 --defsym=grSprugg_801FE6D8=0x801FE6D8
          --defsym=lbl_804D4770=0x804D4770 --defsym=lbl_804D4778=0x804D4778 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
