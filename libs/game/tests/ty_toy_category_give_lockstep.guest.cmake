# Guest code of giving a category's trophies, written from its steps at its
# guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_category_give_lockstep SOURCES ty_toy_category_give_lockstep.s
  BASE 0x803053C4
  LDFLAGS --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=lbLang_IsSettingUS=0x8000ADD4
          --defsym=Toy_803060BC=0x803060BC --defsym=TUL_Randi=0x80380580 --defsym=Toy_SetUnlockState=0x8030562C)
