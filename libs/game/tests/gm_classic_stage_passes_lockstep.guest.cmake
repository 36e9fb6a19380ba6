# Guest code of the classic stage passes lockstep test, written from its steps
# at its guest address; the pool draw is a host stand-in.
korv_guest_code(TARGET game_test_support NAME gm_classic_stage_passes_lockstep SOURCES gm_classic_stage_passes_lockstep.s
  BASE 0x801B2D54
  LDFLAGS --defsym=gmClassic_801B2BA4=0x801B2BA4)
