# Guest code of the stage-clear tally's entry lockstep test, written from the
# steps of its model builder, its entry and its confirm test at their guest
# addresses; callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_clear_tally_entry_lockstep SOURCES gm_clear_tally_entry_lockstep.s
  BASE 0x801803FC
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjAnimAll=0x80370928 --defsym=OSReport=0x803456A8
    --defsym=OSVozaz=0x80345728 --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
    --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=fn_801689E4=0x801689E4
    --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=lb_8001204C=0x8001204C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
    --defsym=lb_80011E24=0x80011E24 --defsym=TUL_AObjSetCurrentFrame=0x8036533C --defsym=TUL_AObjSetRate=0x8036530C
    --defsym=fn_8017F608=0x8017F608 --defsym=fn_8017FBA4=0x8017FBA4 --defsym=fn_8017FA1C=0x8017FA1C
    --defsym=memzero=0x8000C160 --defsym=gmVs_GetSceneController=0x8016AE38 --defsym=Ground_801C1DD4=0x801C1DD4
    --defsym=grPushOn_80219204=0x80219204 --defsym=Ground_801C1DE4=0x801C1DE4 --defsym=gm_8016B774=0x8016B774
    --defsym=fn_8016F344=0x8016F344 --defsym=fn_8017F008=0x8017F008 --defsym=fn_8016F9A8=0x8016F9A8
    --defsym=fn_8017F09C=0x8017F09C --defsym=fn_8017F14C=0x8017F14C --defsym=fn_8017F1B8=0x8017F1B8
    --defsym=lbArchive_80016DBC=0x80016DBC --defsym=fn_80168A6C=0x80168A6C --defsym=lb_80011AC4=0x80011AC4
    --defsym=TUL_CObjLoadDesc=0x8036A590 --defsym=GObj_SetupGXLinkMax=0x8039075C
    --defsym=TUL_SisLib_803A611C=0x803A611C --defsym=lbLang_IsSavedLanguageUS=0x8000AE90
    --defsym=TUL_SisLib_803A62A0=0x803A62A0 --defsym=fn_80168F7C=0x80168F7C --defsym=TUL_Randi=0x80380580
    --defsym=lbAudioAx_80023F28=0x80023F28 --defsym=Camera_8002F7AC=0x8002F7AC --defsym=lb_800121FC=0x800121FC
    --defsym=lb_800138EC=0x800138EC --defsym=lb_800138D8=0x800138D8 --defsym=lb_800138CC=0x800138CC
    --defsym=gm_GetStartVantorRules=0x8016AE50 --defsym=un_802FF128=0x802FF128 --defsym=fn_8017F2A4=0x8017F2A4)
