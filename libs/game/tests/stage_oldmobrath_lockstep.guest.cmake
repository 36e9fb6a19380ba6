# Guest code of the launcher stage's lockstep test: the background figure's
# process, the capture test and the heading draw, written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_oldmobrath_lockstep SOURCES stage_oldmobrath_lockstep.s
  BASE 0x802100FC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=grAnime_801C8138=0x801C8138 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580
          --defsym=Camera_800307D0=0x800307D0 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=Ground_801C4DA0=0x801C4DA0
          --defsym=ftLib_GetPos=0x80086644 --defsym=Ground_801C5440=0x801C5440
          --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=grMaterial_801C9604=0x801C9604
          --defsym=efSync_Spawn=0x8005FDDC --defsym=ftLib_StartRumble=0x80086C18)
