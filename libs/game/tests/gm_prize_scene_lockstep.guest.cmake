# Guest code of the prize scene's lockstep tests: the per-frame process,
# written from its steps.
korv_guest_code(TARGET game_test_support NAME gm_prize_scene_lockstep SOURCES gm_prize_scene_lockstep.s
  BASE 0x802FE470
  LDFLAGS --defsym=un_802FE918=0x802FE918 --defsym=un_802FE8CC=0x802FE8CC
    --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=TUL_GObjFree=0x80390228
    --defsym=lbArchive_80016EFC=0x80016EFC --defsym=gm_801A4B60=0x801A4B60
    --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_DObjReqAnimAll=0x8035DFD8
    --defsym=TUL_JObjAnimAll=0x80370928)
