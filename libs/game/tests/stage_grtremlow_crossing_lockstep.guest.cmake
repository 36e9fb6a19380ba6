# Guest code of the race track's crossing map object lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grtremlow_crossing_lockstep
  SOURCES stage_grtremlow_crossing_lockstep.s
  BASE 0x801EA05C
  LDFLAGS --defsym=grTremlow_801EC58C=0x801EC58C --defsym=atan2f=0x80022C30
          --defsym=lbVector_ApplyEulerRotation=0x8000E138 --defsym=lbVector_Add=0x8000D46C
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=memzero=0x8000C160
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Ground_801C0498=0x801C0498
          --defsym=grTremlow_801E8794=0x801E8794 --defsym=grTremlow_801EACE8=0x801EACE8
          --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98 --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
          --defsym=grTremlow_801E8B84=0x801E8B84 --defsym=TUL_Randi=0x80380580
          --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=Ground_UpdateMapColl=0x801C2FE0)
