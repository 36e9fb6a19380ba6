# Guest code of the Selvune stage's set-up, load callback, main object's
# on-init and reflection camera's render callback, written from their steps.
korv_guest_code(TARGET game_test_support NAME stage_grselvune_frame_lockstep
  SOURCES stage_grselvune_frame_lockstep.s
  BASE 0x801CBB88
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=yakumono_param=0x804D6968
    --defsym=grSelvune_801CBCE8=0x801CBCE8 --defsym=grAnime_801C8780=0x801C8780 --defsym=Ground_801C39C0=0x801C39C0
    --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=TUL_AObjSetFlags=0x8036401C --defsym=TUL_ForeachAnim=0x80364C08
    --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC --defsym=grSelvune_801CCBDC=0x801CCBDC
    --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=grAnime_801C8138=0x801C8138
    --defsym=grSelvune_801CCD98=0x801CCD98 --defsym=grSelvune_801CD090=0x801CD090 --defsym=OSReport=0x803456A8
    --defsym=grSelvune_801CD220=0x801CD220 --defsym=grSelvune_801CCB18=0x801CCB18 --defsym=grLib_801C96F8=0x801C96F8
    --defsym=TUL_GObj_80390ED0=0x80390ED0 --defsym=ftDrawCommon_80081140=0x80081140 --defsym=Camera_80030A50=0x80030A50
    --defsym=Camera_8002A4AC=0x8002A4AC --defsym=TUL_CObjGetNear=0x80369F88 --defsym=TUL_CObjSetNear=0x80369FA0
    --defsym=TUL_CObjGetFar=0x80369FB0 --defsym=TUL_CObjSetFar=0x80369FC8 --defsym=TUL_CObjGetFov=0x80369BC8
    --defsym=TUL_CObjSetFov=0x80369BEC --defsym=TUL_CObjGetAspect=0x80369C0C --defsym=TUL_CObjSetAspect=0x80369C30
    --defsym=TUL_CObjGetEyePosition=0x80368784 --defsym=TUL_CObjSetEyePosition=0x803687F0
    --defsym=TUL_CObjGetInterest=0x803686AC --defsym=TUL_CObjSetInterest=0x80368718
    --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_SetEraseColor=0x80374A88 --defsym=TUL_CObjEraseScreen=0x803676F8
    --defsym=TUL_LObjDeleteCurrentAll=0x80366654 --defsym=Camera_800310A0=0x800310A0 --defsym=Camera_80031074=0x80031074
    --defsym=TUL_FogSet=0x8037D970 --defsym=TUL_CObjEndCurrent=0x80368608 --defsym=lb_800122C8=0x800122C8
    --defsym=MTXLightPerspective=0x80342954 --defsym=TUL_CObjGetViewingMtxPtr=0x80369688 --defsym=PSMTXConcat=0x80342204
    --defsym=ftDrawCommon_80081118=0x80081118)
