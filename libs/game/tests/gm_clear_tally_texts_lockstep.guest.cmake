# Guest code of the stage-clear tally's text lockstep test, written from the
# steps of its bonus list rows and its component counters at their guest
# addresses; callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_clear_tally_texts_lockstep SOURCES gm_clear_tally_texts_lockstep.s
  BASE 0x8017F47C
  LDFLAGS --defsym=fn_8017F008=0x8017F008 --defsym=gm_8016B774=0x8016B774 --defsym=fn_8016F39C=0x8016F39C
    --defsym=fn_8016F548=0x8016F548 --defsym=fn_8016FAD4=0x8016FAD4 --defsym=fn_8016FFD4=0x8016FFD4
    --defsym=TUL_SisLib_803A70A0=0x803A70A0 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
    --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
    --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=gmVs_GetSceneController=0x8016AE38
    --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=TUL_SisLib_803A7548=0x803A7548
    --defsym=lb_8000B1CC=0x8000B1CC)
