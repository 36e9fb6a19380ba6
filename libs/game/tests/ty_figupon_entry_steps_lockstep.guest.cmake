# Guest code of the trophy pedestal entry's second lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_entry_steps_lockstep
  SOURCES ty_figupon_entry_steps_lockstep.s BASE 0x80317D80
  LDFLAGS --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=memzero=0x8000C160 --defsym=Toy_8031263C=0x8031263C
  --defsym=Toy_80305918=0x80305918 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
  --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=_tyFigupon_80317A60=0x80317A60 --defsym=OSReport=0x803456A8
  --defsym=OSVozaz=0x80345728 --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=GObj_Create=0x803901F0
  --defsym=Toy_LoadLObjList=0x80306EEC --defsym=TUL_GObjObject_80390A70=0x80390A70
  --defsym=GObj_SetupGXLink=0x8039069C --defsym=Toy_80306D70=0x80306D70 --defsym=_tyFigupon_8031753C=0x8031753C
  --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=_tyFigupon_80314AA8=0x80314AA8
  --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928 --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=GObj_InitUserData=0x80390B68
  --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=gm_801623D8=0x801623D8 --defsym=_tyFigupon_803153EC=0x803153EC
  --defsym=_tyFigupon_80314B54=0x80314B54 --defsym=Toy_80304B0C=0x80304B0C --defsym=Toy_80304B94=0x80304B94
  --defsym=TUL_PadRenewStatus=0x80377CE8)
