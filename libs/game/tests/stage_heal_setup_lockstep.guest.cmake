# Guest code of the rest area's set-up lockstep test: the set-up and the
# map-object factory, written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_heal_setup_lockstep SOURCES stage_heal_setup_lockstep.s
  BASE 0x8021EF3C
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_801C39C0=0x801C39C0
          --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Ground_801C3980=0x801C3980 --defsym=Ground_GetStageGObj=0x801C14D0
          --defsym=OSReport=0x803456A8 --defsym=grDisplay_801C5DB0=0x801C5DB0
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54)
