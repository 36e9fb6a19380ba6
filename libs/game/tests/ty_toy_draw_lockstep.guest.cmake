# Guest code of the random draw's and the parameter's lockstep test, written
# from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_draw_lockstep SOURCES ty_toy_draw_lockstep.s
  BASE 0x80305058
  LDFLAGS --defsym=lbLang_IsSettingJP=0x8000ADB4 --defsym=lbLang_IsSettingUS=0x8000ADD4
          --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=lbLang_IsSavedLanguageUS=0x8000AE90
          --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580)
