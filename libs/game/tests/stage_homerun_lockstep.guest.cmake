# Guest code of the home-run stage's lockstep test: the main object's
# per-frame, the label sets' functions, the segment creator, the distance measurement, the label creator, the unit constants and the camera's lower bound, written
# from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_homerun_lockstep SOURCES stage_homerun_lockstep.s
  BASE 0x8021D680
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lbLang_IsSavedLanguageUS=0x8000AE90 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=TUL_SisLib_803A6B98=0x803A6B98
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=grHomeRun_8021C82C=0x8021C82C --defsym=Ground_GetP1Fighter=0x801C57A4
          --defsym=Ground_GetP1Fighter2=0x801C57C8 --defsym=gm_80180AF4=0x80180AF4 --defsym=ftLib_GetPos=0x80086644
          --defsym=ftLib_GetCameraSubject=0x80086B74 --defsym=grHomeRun_8021EAF8=0x8021EAF8
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=Camera_GetTransformInterest=0x800307AC
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=mpLib_80056758=0x80056758
          --defsym=mpJointUpdateBounding=0x800565DC
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4)
