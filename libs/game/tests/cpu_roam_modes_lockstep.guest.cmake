# Guest code of the CPU roaming modes' lockstep test, written from their steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_reroll_roam_lockstep SOURCES cpu_reroll_roam_lockstep.s
  BASE 0x800B00F8
  LDFLAGS --defsym=ftCo_800A229C=0x800A229C --defsym=ftCo_800AE7AC=0x800AE7AC --defsym=ftCo_800A5CE0=0x800A5CE0
          --defsym=ftCo_800A20A0=0x800A20A0 --defsym=ftCo_800A80E4=0x800A80E4 --defsym=ftCo_800ADE48=0x800ADE48
          --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A61D8=0x800A61D8 --defsym=ftCo_800A648C=0x800A648C
          --defsym=ftCo_800A866C=0x800A866C --defsym=TUL_Randf=0x80380528 --defsym=ftCo_800A8940=0x800A8940
          --defsym=ftCo_800A5F4C=0x800A5F4C)
korv_guest_code(TARGET game_test_support NAME cpu_fixed_roam_lockstep SOURCES cpu_fixed_roam_lockstep.s
  BASE 0x800B126C
  LDFLAGS --defsym=ftCo_800ADE48=0x800ADE48 --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C
          --defsym=ftCo_800A648C=0x800A648C --defsym=ftCo_800A866C=0x800A866C --defsym=TUL_Randf=0x80380528
          --defsym=ftCo_800A8940=0x800A8940 --defsym=ftCo_800A61D8=0x800A61D8)
