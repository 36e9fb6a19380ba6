# Guest code of the CPU follow modes' and the partner's own step's lockstep
# test, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_follow_modes_lockstep SOURCES cpu_follow_modes_lockstep.s
  BASE 0x800AFC40
  LDFLAGS --defsym=ftCo_800AECF0=0x800AECF0 --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C
          --defsym=ftCo_800A648C=0x800A648C --defsym=ftCo_800A50D4=0x800A50D4 --defsym=ftCo_800A75DC=0x800A75DC
          --defsym=ftCo_800ADE48=0x800ADE48 --defsym=ftCo_800A229C=0x800A229C --defsym=ftCo_800AE7AC=0x800AE7AC
          --defsym=ftCo_800A5CE0=0x800A5CE0 --defsym=ftCo_800A20A0=0x800A20A0 --defsym=ftCo_800A80E4=0x800A80E4
          --defsym=ftCo_800A5294=0x800A5294)
korv_guest_code(TARGET game_test_support NAME cpu_own_step_lockstep SOURCES cpu_own_step_lockstep.s BASE 0x800B0760
  LDFLAGS --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C --defsym=ftCo_800A648C=0x800A648C
          --defsym=ftCo_800A8DE4=0x800A8DE4 --defsym=ftCo_800A7AAC=0x800A7AAC --defsym=ftCo_800ADE48=0x800ADE48)
