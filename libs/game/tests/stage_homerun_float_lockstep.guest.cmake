# Guest code of the home-run stage's floating-point lockstep test: the
# distance, the label creator, the unit constants and the camera floor at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_homerun_float_lockstep SOURCES stage_homerun_float_lockstep.s
  BASE 0x8021EA30
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lbLang_IsSavedLanguageUS=0x8000AE90 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=TUL_SisLib_803A6B98=0x803A6B98)
