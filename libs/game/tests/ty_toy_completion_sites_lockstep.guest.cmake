# Guest code of the completion unlocks with every store choice spelled out,
# written from its steps at its guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_completion_sites_lockstep
  SOURCES ty_toy_completion_sites_lockstep.s
  BASE 0x80304D30
  LDFLAGS --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=un_80304470=0x80304470 --defsym=memzero=0x8000C160 --defsym=lbLang_IsSettingUS=0x8000ADD4
          --defsym=Toy_803060BC=0x803060BC --defsym=Toy_80304B94=0x80304B94 --defsym=Toy_80305918=0x80305918)
