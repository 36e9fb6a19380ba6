# Guest code of the staff roll's per-frame proc for its lockstep test,
# written from its steps at its guest address; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_staffroll_frame_lockstep SOURCES gm_staffroll_frame_lockstep.s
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
