# Guest code of the information page's row builders lockstep test, written
# from their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_info_rows_lockstep SOURCES mn_info_rows_lockstep.s
  BASE 0x80251D58
  LDFLAGS --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=gm_801692E8=0x801692E8 --defsym=mn_8022EA78=0x8022EA78
          --defsym=lbLang_IsSavedLanguageUS=0x8000AE90 --defsym=TUL_SisLib_803A6B98=0x803A6B98
          --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=un_802FE3F8=0x802FE3F8
          --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=mn_804D4B64=0x804D4B64)
