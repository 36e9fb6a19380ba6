# Guest code of the trophy scene's entry, written from its blocks at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_entry_reader_lockstep
  SOURCES ty_toy_scene_entry_reader_lockstep.s
  BASE 0x80311AB0
  LDFLAGS --defsym=gm_801677E8=0x801677E8 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=memzero=0x8000C160
          --defsym=Toy_8031263C=0x8031263C --defsym=gm_IsCurrently1PMode=0x8016B498
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gmMainLib_GetTrophyCount=0x8015CC90
          --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=TUL_SisLib_803A62A0=0x803A62A0
          --defsym=_Toy_80311788=0x80311788 --defsym=_Toy_803114E8=0x803114E8
          --defsym=gmMainLib_8015ED5C=0x8015ED5C --defsym=lbAudioAx_80023F28=0x80023F28
          --defsym=Toy_80310324=0x80310324)
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_entry_reader_resume
  SOURCES ty_toy_scene_entry_reader_resume.s BASE 0x80B1F000)
