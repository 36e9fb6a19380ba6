# Guest code of the ship stage's lockstep test: the platform's process and the
# two blast-zone tests, written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_drennic_lockstep SOURCES stage_drennic_lockstep.s
  BASE 0x80205758
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_UpdateMapColl=0x801C2FE0
          --defsym=mpLib_80057BC0=0x80057BC0 --defsym=Ground_801C4A08=0x801C4A08
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80)
