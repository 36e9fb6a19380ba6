# Guest code of the Selvune side platform's process, written from its steps.
korv_guest_code(TARGET game_test_support NAME stage_grselvune_platform_lockstep
  SOURCES stage_grselvune_platform_lockstep.s
  BASE 0x801CC358
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
    --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grAnime_801C7FF8=0x801C7FF8
    --defsym=mpLib_80055E9C=0x80055E9C --defsym=__assert=0x80388220 --defsym=yakumono_param=0x804D6968)
