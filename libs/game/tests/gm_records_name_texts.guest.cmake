# Guest code of the name texts' lockstep tests: the functions that apply a
# width factor and the two look-ups they call, written from their steps at
# their guest addresses.
korv_guest_code(TARGET game_test_support NAME gm_records_name_texts SOURCES gm_records_name_texts.s BASE 0x80160980
  LDFLAGS --defsym=lbLang_IsSavedLanguageUS=0x8000AE90
          --defsym=TUL_SisLib_803A6B98=0x803A6B98
          --defsym=TUL_SisLib_803A70A0=0x803A70A0 --defsym=TUL_SisLib_803A7548=0x803A7548
          --defsym=lbl_803D4FDC=0x803D4FDC --defsym=lbl_803D4D74=0x803D4D74 --defsym=lbl_803D50E4=0x803D50E4
          --defsym=lbl_803D5060=0x803D5060 --defsym=lbl_803B767C=0x803B767C --defsym=lbl_803B75F8=0x803B75F8
          --defsym=lbl_803B7784=0x803B7784 --defsym=lbl_803B7700=0x803B7700)
