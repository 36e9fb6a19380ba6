# Guest code of the Selvune main object's process, the platform spawn, the
# main object's render callback and the shadow check, written from their
# steps.
korv_guest_code(TARGET game_test_support NAME stage_grselvune_objects_lockstep
  SOURCES stage_grselvune_objects_lockstep.s
  BASE 0x801CC0D4
  LDFLAGS --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220 --defsym=TUL_JObjGetFlags=0x80371CE8
    --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=lb_800115F4=0x800115F4
    --defsym=grSelvune_801CBCE8=0x801CBCE8 --defsym=OSReport=0x803456A8 --defsym=grAnime_801C7FF8=0x801C7FF8
    --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC --defsym=Ground_801C0498=0x801C0498
    --defsym=grSelvune_801CC358=0x801CC358 --defsym=PSMTXCopy=0x803421D0 --defsym=grDisplay_801C5DB0=0x801C5DB0)
