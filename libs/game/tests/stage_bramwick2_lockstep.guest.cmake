# Guest code of the bramwick2 stage's lockstep test: the platform timers, the
# timed platforms' process, the creature platform's on-init and the
# wanderer's set-up, on-init, movement and process, written from their steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_bramwick2_lockstep SOURCES stage_bramwick2_lockstep.s
  BASE 0x801FD0B4
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=grAnime_801C8138=0x801C8138
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=mpJointListAdd=0x80057638
          --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=it_802ECD3C=0x802ECD3C
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54 --defsym=Stage_GetCamBoundsRightOffset=0x80224A68
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=Ground_801C4A08=0x801C4A08
          --defsym=mpLib_80057BC0=0x80057BC0 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=grBramwick2_801FCCDC=0x801FCCDC --defsym=grBramwick2_801FDFB4=0x801FDFB4)
