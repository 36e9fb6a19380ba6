# Guest code of the push-on stage's bounds lockstep test: map object 0's
# on-init, written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pushon_bounds_lockstep SOURCES stage_pushon_bounds_lockstep.s
  BASE 0x802184CC
  LDFLAGS --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C39C0=0x801C39C0
          --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Stage_GetCamBoundsRightOffset=0x80224A68
          --defsym=Ground_801C3880=0x801C3880 --defsym=Ground_801C3890=0x801C3890
          --defsym=Ground_801C38A0=0x801C38A0 --defsym=Ground_801C38AC=0x801C38AC)
