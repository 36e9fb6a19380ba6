# Guest code of the multi-man select's procs and builder lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_hyaku_modes_lockstep SOURCES mn_hyaku_modes_lockstep.s
  BASE 0x8024C68C
  LDFLAGS --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6368=0x803A6368
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=mn_8022F298=0x8022F298
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=mn_8022F3D8=0x8022F3D8 --defsym=mn_80229624=0x80229624
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=mn_80229894=0x80229894
          --defsym=mn_802295AC=0x802295AC --defsym=gm_801677E8=0x801677E8 --defsym=mn_80229860=0x80229860
          --defsym=mn_8022EC18=0x8022EC18 --defsym=TUL_GObjFree=0x80390228
          --defsym=TUL_GObjProc_RemoveProc=0x8038FE24 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=GObj_InitUserData=0x80390B68
          --defsym=TUL_GObj_JObjKind=0x804D7849 --defsym=mnHyaku_803EF680=0x803EF680 --defsym=vals=0x804D5020
          --defsym=mn_804D6BC8=0x804D6BC8 --defsym=mn_804A04F0=0x804A04F0
          --defsym=mnHyaku_804D6C58=0x804D6C58 --defsym=mnHyaku_804A08E8=0x804A08E8
          --defsym=mnHyaku_803EF674=0x803EF674 --defsym=mnHyaku_803EF668=0x803EF668
          --defsym=lbAudioAx_80026F2C=0x80026F2C --defsym=lbAudioAx_8002702C=0x8002702C
          --defsym=lbAudioAx_80027168=0x80027168 --defsym=lbAudioAx_80027648=0x80027648
          --defsym=lbArchive_LoadSections=0x80016AF0 --defsym=lbAudioAx_800237A8=0x800237A8)
