# The CPU player's close-chase behaviour mode, written from its steps.
korv_guest_code(TARGET game_test_support NAME cpu_close_chase_lockstep SOURCES cpu_close_chase_lockstep.s
  BASE 0x800B1478
  LDFLAGS --defsym=ftCo_800A5CE0=0x800A5CE0 --defsym=ftCo_800A20A0=0x800A20A0 --defsym=ftCo_800A80E4=0x800A80E4
          --defsym=ftCo_800ADE48=0x800ADE48 --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C
          --defsym=ftCo_800A648C=0x800A648C --defsym=ftCo_800A1C44=0x800A1C44 --defsym=sqrtf__Ff=0x8000D5BC
          --defsym=ftCo_800A866C=0x800A866C --defsym=ftCo_800A53DC=0x800A53DC --defsym=ftCo_800A75DC=0x800A75DC)
