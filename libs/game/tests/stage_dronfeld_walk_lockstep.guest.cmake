# Guest code of the dronfeld walker's and dropper's lockstep test: both
# processes at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_dronfeld_walk_lockstep SOURCES stage_dronfeld_walk_lockstep.s
  BASE 0x802176BC
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=it_802EEFA8=0x802EEFA8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=grDynamicAttr_801CA1C0=0x801CA1C0 --defsym=grAnime_801C8138=0x801C8138
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=mpCheckMultiple=0x80051EC8 --defsym=grDynamicAttr_801CA0F8=0x801CA0F8)
