# Guest code of the developer's give-all, written from its steps at its
# guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_give_all_lockstep SOURCES ty_toy_give_all_lockstep.s
  BASE 0x80311680
  LDFLAGS --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=lbLang_IsSettingUS=0x8000ADD4
          --defsym=Toy_80311960=0x80311960 --defsym=Toy_803060BC=0x803060BC)
