# Guest code of the category flag test's, the existence's, the text
# number's, the order position's, the sort key's, the sort table's and the
# order fill's lockstep test, written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_keys_order_lockstep SOURCES ty_toy_keys_order_lockstep.s
  BASE 0x80304B0C
  LDFLAGS --defsym=lbLang_IsSettingJP=0x8000ADB4 --defsym=lbLang_IsSettingUS=0x8000ADD4 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lbLang_IsSavedLanguageUS=0x8000AE90
          --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84 --defsym=gmMainLib_GetTrophyCount=0x8015CC90)
