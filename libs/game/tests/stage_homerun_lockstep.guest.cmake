# Guest code of the home-run stage's lockstep test: the stage on-init, the
# map-object creator, the start block, the main object's on-init and per-frame, the label
# sets' functions, the segment creator, the collision callback, the landing
# flag, the label camera's render callback, the distance measurement, the
# label creator, the start item, the unit constants and the camera's lower
# bound, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_homerun_lockstep SOURCES stage_homerun_lockstep.s
  BASE 0x8021C754
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lbLang_IsSavedLanguageUS=0x8000AE90 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=TUL_SisLib_803A6B98=0x803A6B98
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_GetP1Fighter=0x801C57A4
          --defsym=Ground_GetP1Fighter2=0x801C57C8 --defsym=gm_80180AF4=0x80180AF4 --defsym=ftLib_GetPos=0x80086644
          --defsym=ftLib_GetCameraSubject=0x80086B74 --defsym=lb_8000B1CC=0x8000B1CC --defsym=Camera_GetTransformInterest=0x800307AC
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=mpLib_80056758=0x80056758
          --defsym=mpJointUpdateBounding=0x800565DC
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=Ground_GetYakumonoParam=0x801C49F8
          --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4
          --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8 --defsym=Stage_GetCamBoundsRightOffset=0x80224A68
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Ground_801C38AC=0x801C38AC
          --defsym=Ground_801C39B0=0x801C39B0 --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=Ground_801C2CF4=0x801C2CF4 --defsym=it_8026BE84=0x8026BE84
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Camera_80030A50=0x80030A50
          --defsym=TUL_CObjGetFlags=0x8036A250 --defsym=TUL_CObjSetFlags=0x8036A258
          --defsym=TUL_CObjGetViewportf=0x8036A02C --defsym=TUL_CObjSetViewportf=0x8036A0E4
          --defsym=TUL_CObjGetScissor=0x80369FD8 --defsym=TUL_CObjSetScissor=0x80369FF4
          --defsym=TUL_CObjGetNear=0x80369F88 --defsym=TUL_CObjSetNear=0x80369FA0 --defsym=TUL_CObjGetFar=0x80369FB0
          --defsym=TUL_CObjSetFar=0x80369FC8 --defsym=TUL_CObjGetPerspective=0x8036A1B8
          --defsym=TUL_CObjSetPerspective=0x8036A154 --defsym=TUL_CObjGetEyePosition=0x80368784
          --defsym=TUL_CObjSetEyePosition=0x803687F0 --defsym=TUL_CObjGetInterest=0x803686AC
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_FogSet=0x8037D970
          --defsym=TUL_GObj_80390ED0=0x80390ED0 --defsym=TUL_CObjEndCurrent=0x80368608
          --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=mpJointSetCb1=0x800580C8 --defsym=grDatFiles_GetArchive=0x801C6324
          --defsym=GObj_Create=0x803901F0 --defsym=lb_80013B14=0x80013B14 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLinkMax=0x8039075C --defsym=TUL_SisLib_803A611C=0x803A611C
          --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=Ground_InitMapColl=0x801C2ED0)
