# The CPU player's airborne move towards the goal point, written from its steps.
korv_guest_code(TARGET game_test_support NAME cpu_air_move_lockstep SOURCES cpu_air_move_lockstep.s
  BASE 0x800A9CB4
  LDFLAGS --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8 --defsym=ftCo_800B4778=0x800B4778
          --defsym=ftCo_800A3234=0x800A3234 --defsym=ftCo_800A0508=0x800A0508 --defsym=ftCo_800A96B8=0x800A96B8
          --defsym=grLib_801C9E60=0x801C9E60)
