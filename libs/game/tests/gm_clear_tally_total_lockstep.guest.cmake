# Guest code of the stage-clear tally's bonus-total lockstep test, written
# from the steps of its list texts and its bonus-total counter at their guest
# addresses; callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_clear_tally_total_lockstep SOURCES gm_clear_tally_total_lockstep.s
  BASE 0x8017F2A4
  LDFLAGS --defsym=TUL_SisLib_803A611C=0x803A611C --defsym=lbLang_IsSavedLanguageUS=0x8000AE90
    --defsym=TUL_SisLib_803A62A0=0x803A62A0 --defsym=TUL_SisLib_803A6754=0x803A6754
    --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6B98=0x803A6B98
    --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
    --defsym=TUL_SisLib_803A7548=0x803A7548 --defsym=__assert=0x80388220 --defsym=lb_8000B1CC=0x8000B1CC)
