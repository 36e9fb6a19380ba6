# Guest code of the stage-clear tally's lockstep test, written from the steps
# of its final-score counter and its screen draw hook at their guest
# addresses; callees are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_clear_tally_lockstep SOURCES gm_clear_tally_lockstep.s
  BASE 0x8017FA1C
  LDFLAGS --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
    --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=TUL_SisLib_803A6B98=0x803A6B98
    --defsym=TUL_SisLib_803A7548=0x803A7548 --defsym=lb_8000B1CC=0x8000B1CC --defsym=lb_800122C8=0x800122C8
    --defsym=lb_800138D8=0x800138D8)
