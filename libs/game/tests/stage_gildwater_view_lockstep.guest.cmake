# Guest code of the gildwater view-triggered platforms' lockstep test: their
# per-frame states, written from their steps at their guest address; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_gildwater_view_lockstep SOURCES stage_gildwater_view_lockstep.s
  BASE 0x80201588
  LDFLAGS --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_DObjSetFlags=0x8035DDB8
          --defsym=TUL_DObjClearFlags=0x8035DDD0 --defsym=grGildwater_80201288=0x80201288
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=Camera_8003118C=0x8003118C --defsym=lbl_803E4F24=0x803E4F24
          --defsym=lbl_803E50B4=0x803E50B4 --defsym=__assert=0x80388220 --defsym=lbl_803E5014=0x803E5014
          --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80055E9C=0x80055E9C --defsym=mpLib_80057424=0x80057424
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=mpLib_80057BC0=0x80057BC0)
