# Guest code of the hambry stage's small checks, written from their steps.
korv_guest_code(TARGET game_test_support NAME stage_grhambry_checks_lockstep
  SOURCES stage_grhambry_checks_lockstep.s
  BASE 0x801F30A0
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=yakumono_param=0x804D69D8)
