# Guest code of the floating-platform stage's init lockstep test, written
# from its steps at its guest address; its callees other than the unit's
# factory are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_init_lockstep SOURCES stage_nimbury_init_lockstep.s
  BASE 0x80211D00
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=setupStageCallbacks=0x80211E08
          --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4
          --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8 --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
          --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Ground_801C3880=0x801C3880
          --defsym=Ground_801C3890=0x801C3890 --defsym=Ground_801C38A0=0x801C38A0
          --defsym=Ground_801C38AC=0x801C38AC)
korv_guest_code(TARGET game_test_support NAME stage_nimbury_factory_lockstep SOURCES stage_nimbury_factory_lockstep.s
  BASE 0x80211E08
  LDFLAGS --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8
          --defsym=grDisplay_801C5DB0=0x801C5DB0 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54)
