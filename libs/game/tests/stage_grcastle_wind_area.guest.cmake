# Guest code of the castle's wind and fighter-area lockstep test: the
# fighter-area callback, its effect, the position test, the wind's direction
# update and the joint turn, written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grcastle_wind_area SOURCES stage_grcastle_wind_area.s BASE 0x801D09B8
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=ftLib_GetPos=0x80086644
          --defsym=ftLib_GetPrevPos=0x80086684 --defsym=ftLib_80086B80=0x80086B80
          --defsym=ftLib_GetPosDelta=0x80086BEC --defsym=grLib_801C96F8=0x801C96F8
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240
          --defsym=sinf=0x803263D4 --defsym=TUL_Randf=0x80380528
          --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=lb_800103B8=0x800103B8
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_Angle=0x8000D620
          --defsym=PSVECCrossProduct=0x80342E58 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C)
