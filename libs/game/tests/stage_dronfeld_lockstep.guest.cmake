# Guest code of the dronfeld stage's lockstep test: the set-up, the
# map-object creator, the on-inits and start callbacks, the director's, the
# panel's, the walker's, the idle kind's and the dropper's processes and the
# panel's waiting display, held display and clear, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_dronfeld_lockstep SOURCES stage_dronfeld_lockstep.s
  BASE 0x80216E78
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=lb_800115F4=0x800115F4
         
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=it_802EEFA8=0x802EEFA8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=grDynamicAttr_801CA1C0=0x801CA1C0
          --defsym=grAnime_801C8138=0x801C8138 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=mpCheckMultiple=0x80051EC8 --defsym=grDynamicAttr_801CA0F8=0x801CA0F8
          --defsym=mpLib_80058560=0x80058560 --defsym=Ground_GetYakumonoParam=0x801C49F8
          --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=Ground_801C39C0=0x801C39C0
          --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=Camera_800311DC=0x800311DC --defsym=Camera_800311CC=0x800311CC
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Ground_801C3990=0x801C3990
          --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=Ground_801C10B8=0x801C10B8
          --defsym=grMaterial_801C8858=0x801C8858)
