# Guest code of the race-track stage's car-process lockstep tests, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_car_waits_lockstep
  SOURCES stage_tremlow_car_waits_lockstep.s BASE 0x801E6C60
  LDFLAGS --defsym=grTremlow_801E89DC=0x801E89DC --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220
          --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=memzero=0x8000C160
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=grTremlow_801EC58C=0x801EC58C
          --defsym=Ground_801C0498=0x801C0498 --defsym=grTremlow_801E8794=0x801E8794
          --defsym=grTremlow_801EAB50=0x801EAB50 --defsym=grTremlow_801E8D04=0x801E8D04
          --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=grTremlow_801E8A1C=0x801E8A1C
          --defsym=grTremlow_801E8978=0x801E8978 --defsym=atan2f=0x80022C30
          --defsym=lbVector_ApplyEulerRotation=0x8000E138 --defsym=lbVector_Add=0x8000D46C
          --defsym=grTremlow_801E8B84=0x801E8B84 --defsym=grTremlow_801EACE8=0x801EACE8)
