# Guest code of the CPU plain behaviour modes' lockstep test, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_plain_modes_lockstep SOURCES cpu_plain_modes_lockstep.s BASE 0x800AECF0
  LDFLAGS --defsym=ftCo_800A229C=0x800A229C --defsym=ftCo_800AE7AC=0x800AE7AC --defsym=ftCo_800A5CE0=0x800A5CE0
          --defsym=ftCo_800A20A0=0x800A20A0 --defsym=ftCo_800A80E4=0x800A80E4 --defsym=ftCo_800ADE48=0x800ADE48
          --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C --defsym=ftCo_800A648C=0x800A648C
          --defsym=ftCo_800A866C=0x800A866C --defsym=ftCo_800A53DC=0x800A53DC --defsym=ftCo_800A75DC=0x800A75DC)
