# Guest code of the hambry lift's process, written from its steps.
korv_guest_code(TARGET game_test_support NAME stage_grhambry_lift_lockstep
  SOURCES stage_grhambry_lift_lockstep.s
  BASE 0x801F3274
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grAnime_801C7B24=0x801C7B24
    --defsym=grAnime_801C7A04=0x801C7A04 --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_UpdateMapColl=0x801C2FE0
    --defsym=yakumono_param=0x804D69D8)
