# Guest code of the race-track stage's car-process lockstep test (its frame,
# dispatch, idle and waiting states and slot loop), written from its steps at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_car_waits_lockstep
  SOURCES stage_tremlow_car_waits_lockstep.s BASE 0x801E6C60
  LDFLAGS --defsym=grTremlow_801E89DC=0x801E89DC --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220
          --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Ground_UpdateMapColl=0x801C2FE0)
