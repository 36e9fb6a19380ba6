# Guest code of the stage-clear tally's score-component lockstep test,
# written from the steps of its mode mask, its three components and its
# final-score accessor at their guest addresses; callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_clear_tally_components_lockstep
  SOURCES gm_clear_tally_components_lockstep.s
  BASE 0x8017F008
  LDFLAGS --defsym=fn_80171A88=0x80171A88 --defsym=gmVs_GetSceneController=0x8016AE38
    --defsym=fn_8016F1F0=0x8016F1F0 --defsym=fn_8016F180=0x8016F180 --defsym=gm_8016B774=0x8016B774
    --defsym=fn_801701C0=0x801701C0 --defsym=fn_8016F140=0x8016F140 --defsym=fn_8016F160=0x8016F160
    --defsym=fn_8016FFD4=0x8016FFD4)
