# Guest code of the staff roll's lockstep tests, written from their steps at
# their guest addresses: the credit conditions, the scene's frame function,
# the animation procs, both camera render callbacks and the entry proc; and
# the per-frame proc. Callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_staffroll_lockstep SOURCES gm_staffroll_lockstep.s BASE 0x801AA644
  LDFLAGS --defsym=gmMainLib_8015EDD4=0x8015EDD4 --defsym=gm_IsCKindUnlocked=0x80164840
    --defsym=Toy_803048C0=0x803048C0 --defsym=lbAudioAx_80028B90=0x80028B90 --defsym=lbAudioAx_800236DC=0x800236DC
    --defsym=gm_801A4B60=0x801A4B60 --defsym=TUL_CObjAnim=0x80367AB8 --defsym=TUL_LObjAnimAll=0x80365678
    --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_GObj_803910D8=0x803910D8
    --defsym=TUL_CObjSetCurrent=0x80368458 --defsym=TUL_SisLib_803A84BC=0x803A84BC
    --defsym=TUL_CObjEndCurrent=0x80368608 --defsym=__assert=0x80388220 --defsym=TUL_SetEraseColor=0x80374A88
    --defsym=TUL_CObjEraseScreen=0x803676F8 --defsym=TUL_GObj_80390ED0=0x80390ED0 --defsym=TUL_FogSet=0x8037D970
    --defsym=PSMTXCopy=0x803421D0 --defsym=PSMTXConcat=0x80342204 --defsym=TUL_JObjGetFlags=0x80371CE8
    --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=lbLang_IsSettingJP=0x8000ADB4
    --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6368=0x803A6368
    --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_JObjSetupMatrix=0x80007D68
    --defsym=TUL_CObjSetupViewingMtx=0x803683A4)
korv_guest_code(TARGET game_test_support NAME gm_staffroll_roll_lockstep SOURCES gm_staffroll_roll_lockstep.s
  BASE 0x801AB200
  LDFLAGS --defsym=lb_80011E24=0x80011E24 --defsym=gm_801BF010=0x801BF010 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_CObjGetFov=0x80369BC8 --defsym=tanf=0x803261BC
    --defsym=lbLang_IsSavedLanguageUS=0x8000AE90 --defsym=PSMTXMultVec=0x80342AA8
    --defsym=TUL_JObjReqAnim=0x8036F934 --defsym=lbAudioAx_800237A8=0x800237A8
    --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
    --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
    --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=gm_IsCKindUnlocked=0x80164840
    --defsym=tul_8039F05C=0x8039F05C --defsym=psAddGeneratorAppSRT_begin=0x803A4294
    --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_SisLib_803A6754=0x803A6754
    --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=TUL_SisLib_803A74F0=0x803A74F0
    --defsym=lbAudioAx_80028B6C=0x80028B6C --defsym=lbBgFlash_800206D4=0x800206D4
    --defsym=lbAudioAx_80023694=0x80023694 --defsym=efLib_particles_proc_main=0x8005C9A4
    --defsym=TUL_GObjObject_80390A3C=0x80390A3C --defsym=TUL_GObj_80390C5C=0x80390C5C
    --defsym=TUL_GObj_80390C84=0x80390C84)
korv_guest_code(TARGET game_test_support NAME gm_staffroll_enter_lockstep SOURCES gm_staffroll_enter_lockstep.s
  BASE 0x801AC67C
  LDFLAGS --defsym=TUL_FogInterpretAnim=0x8037DF2C --defsym=efLib_Init=0x8005B4B8
    --defsym=efAsync_LoadSync=0x8006737C --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=TUL_SisLib_803A62A0=0x803A62A0
    --defsym=TUL_SisLib_803A611C=0x803A611C --defsym=lbAudioAx_80026F2C=0x80026F2C
    --defsym=lbAudioAx_8002702C=0x8002702C --defsym=lbAudioAx_80027168=0x80027168
    --defsym=lbArchive_80016DBC=0x80016DBC --defsym=GObj_Create=0x803901F0 --defsym=TUL_CObjLoadDesc=0x8036A590
    --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLinkMax=0x8039075C
    --defsym=TUL_CObjAddAnim=0x803678CC --defsym=TUL_CObjReqAnim=0x80367B08 --defsym=TUL_GObj_SetupProc=0x8038FD54
    --defsym=__shl2i=0x80322D30 --defsym=lb_80011AC4=0x80011AC4 --defsym=GObj_SetupGXLink=0x8039069C
    --defsym=TUL_LObjReqAnimAll=0x803656F8 --defsym=TUL_FogLoadDesc=0x8037DC38 --defsym=TUL_Fog_8037DE7C=0x8037DE7C
    --defsym=TUL_FogReqAnim=0x8037DED0 --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=gm_8016895C=0x8016895C
    --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=lbLang_IsSettingUS=0x8000ADD4 --defsym=lb_80011E24=0x80011E24
    --defsym=TUL_JObjReparent=0x803718F4 --defsym=lbAudioAx_80027648=0x80027648 --defsym=TUL_Randi=0x80380580
    --defsym=gm_801BEFB0=0x801BEFB0 --defsym=lbAudioAx_8002305C=0x8002305C --defsym=lbAudioAx_80023F28=0x80023F28
    --defsym=lbBgFlash_800209F4=0x800209F4 --defsym=memzero=0x8000C160)
