# Guest code of the trophy scene's timed play, light proc, mode sound,
# lights of a background, light and fog objects, camera pan and light orbit,
# camera reset, overlay, file and order look-ups and info texts, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_reader_lockstep SOURCES ty_toy_scene_reader_lockstep.s
  BASE 0x80306B18
  LDFLAGS --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=TUL_GObj_80390CD4=0x80390CD4
          --defsym=TUL_LObjSetPosition=0x80366CE8 --defsym=TUL_LObjSetInterest=0x80366DB0
          --defsym=TUL_LObjAnimAll=0x80365678 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=TUL_GObjProc_RemoveAllProcs=0x8038FED4 --defsym=TUL_GObjFree=0x80390228
          --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=lbArchive_80016DBC=0x80016DBC
          --defsym=GObj_Create=0x803901F0 --defsym=Toy_LoadLObjList=0x80306EEC
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=TUL_FogLoadDesc=0x8037DC38
          --defsym=TUL_CObjGetInterest=0x803686AC --defsym=TUL_CObjGetUpVector=0x80368E70
          --defsym=PSVECScale=0x80342D9C --defsym=PSVECAdd=0x80342D54 --defsym=TUL_CObjGetLeftVector=0x803692E8
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=MTXRotRad=0x80342418
          --defsym=PSMTXMultVecSR=0x80342AFC --defsym=TUL_CObjSetEyePosition=0x803687F0
          --defsym=TUL_LObjGetPosition=0x80366D70 --defsym=lbVector_ApplyEulerRotation=0x8000E138
          --defsym=TUL_LObjGetInterest=0x80366E38 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=TUL_SObjLib_803A477C=0x803A477C
          --defsym=lbLang_IsSettingUS=0x8000ADD4 --defsym=Toy_803063D4=0x803063D4
          --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6368=0x803A6368)
