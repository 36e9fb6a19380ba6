# Guest code of the shell-scene tests: the memory-card dialog library's
# functions written from their steps at their guest addresses, linked with
# the callees' guest addresses.
korv_guest_code(TARGET game_test_support NAME gm_scenes_dialogs SOURCES gm_scenes_dialogs.s BASE 0x801ADDD8
  LDFLAGS --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=memzero=0x8000C160 --defsym=gm_801AECC4=0x801AECC4
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6368=0x803A6368
          --defsym=lbArchive_80016DBC=0x80016DBC --defsym=lbLang_IsSavedLanguageUS=0x8000AE90
          --defsym=TUL_SisLib_803A62A0=0x803A62A0 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_CObjLoadDesc=0x8036A590 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLinkMax=0x8039075C --defsym=TUL_SisLib_803A611C=0x803A611C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=fn_801AE948=0x801AE948)
