# Guest code of the race track's platform slots lockstep test: the next-mode
# choice, the acceleration and sound level, the frame step with its spacing
# passes and the drift vector, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grtremlow_platforms_lockstep
  SOURCES stage_grtremlow_platforms_lockstep.s
  BASE 0x801EDF44
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Ground_801C0498=0x801C0498
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50
          --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Ground_801C5630=0x801C5630 --defsym=grTremlow_801ECB50=0x801ECB50
          --defsym=grTremlow_801ED694=0x801ED694 --defsym=Ground_GetMapGObj=0x801C2BA4)
