# Guest code of the category sizes', category marks' and pad polls'
# lockstep test, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_marks_polls_lockstep SOURCES ty_toy_marks_polls_lockstep.s
  BASE 0x80304B94
  LDFLAGS --defsym=lbLang_IsSettingJP=0x8000ADB4 --defsym=lbLang_IsSettingUS=0x8000ADD4
          --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=Toy_803060BC=0x803060BC --defsym=gm_801677E8=0x801677E8)
