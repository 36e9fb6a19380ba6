# Guest code of the trophy scene's set-up, written from its steps at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_setup_reader_lockstep
  SOURCES ty_toy_scene_setup_reader_lockstep.s
  BASE 0x80310324
  LDFLAGS --defsym=_Toy_8030663C=0x8030663C --defsym=Toy_803067BC=0x803067BC
          --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=memzero=0x8000C160 --defsym=_Toy_8030FA50=0x8030FA50 --defsym=Toy_80306D70=0x80306D70
          --defsym=_Toy_80307018=0x80307018 --defsym=GObj_Create=0x803901F0 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_SObjLib_803A477C=0x803A477C --defsym=_Toy_803075E8=0x803075E8
          --defsym=Toy_80307470=0x80307470 --defsym=_Toy_803078E4=0x803078E4
          --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=gmMainLib_GetTrophyFlags=0x8015CC78
          --defsym=_Toy_8030FE48=0x8030FE48 --defsym=Toy_803087F4=0x803087F4 --defsym=_Toy_803084A0=0x803084A0
          --defsym=Toy_803083D8=0x803083D8 --defsym=_Toy_80307828=0x80307828 --defsym=_Toy_8030715C=0x8030715C
          --defsym=TUL_PadRenewStatus=0x80377CE8)
