# Guest code of the saved store's category-2 unlock, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_saved_unlock_lockstep SOURCES ty_toy_saved_unlock_lockstep.s
  BASE 0x803124BC
  LDFLAGS --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=lbLang_IsSettingUS=0x8000ADD4
          --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=Toy_803060BC=0x803060BC)
