# Guest code of the notice and looping models' lockstep test, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME css_loop_models_lockstep SOURCES css_loop_models_lockstep.s
  BASE 0x8025FAC0
  LDFLAGS --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928)
