# The CPU player's roaming behaviour mode, its R taps by fighter kind and its
# airborne recovery, damage-fall and same-island walk decisions and its
# chase-or-fetch mode,
# written from their steps.
korv_guest_code(TARGET game_test_support NAME cpu_roam_mode SOURCES cpu_roam_mode.s BASE 0x800B1DA0
  LDFLAGS --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=TUL_Randf=0x80380528 --defsym=ftCo_800A8940=0x800A8940
          --defsym=ftCo_800ADE48=0x800ADE48)
korv_guest_code(TARGET game_test_support NAME cpu_kind_r_taps SOURCES cpu_kind_r_taps.s BASE 0x800ADC28
  LDFLAGS --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8)
korv_guest_code(TARGET game_test_support NAME cpu_air_recovery SOURCES cpu_air_recovery.s BASE 0x800A9904
  LDFLAGS --defsym=ftCo_800A3498=0x800A3498 --defsym=ftCo_800A96B8=0x800A96B8 --defsym=mpCheckCeiling=0x8004F8A4
          --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8)
korv_guest_code(TARGET game_test_support NAME cpu_damage_fall SOURCES cpu_damage_fall.s BASE 0x800ABBA8
  LDFLAGS --defsym=ftCo_800A6700=0x800A6700 --defsym=ftCo_800A1CC4=0x800A1CC4 --defsym=mpCheckFloor=0x8004F008
          --defsym=grTremlow_801EF844=0x801EF844 --defsym=grBramwick1_801FCAAC=0x801FCAAC
          --defsym=grPelvorn_801E2D90=0x801E2D90 --defsym=grDrennic_80206D10=0x80206D10
          --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8)
korv_guest_code(TARGET game_test_support NAME cpu_chase_mode SOURCES cpu_chase_mode.s BASE 0x800B17D0
  LDFLAGS --defsym=ftCo_800A229C=0x800A229C --defsym=ftCo_800AE7AC=0x800AE7AC --defsym=ftCo_800A5CE0=0x800A5CE0
          --defsym=ftCo_800A20A0=0x800A20A0 --defsym=ftCo_800A80E4=0x800A80E4 --defsym=ftCo_800ADE48=0x800ADE48
          --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C --defsym=ftCo_800A648C=0x800A648C
          --defsym=ftCo_800A866C=0x800A866C --defsym=ftCo_800A53DC=0x800A53DC --defsym=ftCo_800A75DC=0x800A75DC)
korv_guest_code(TARGET game_test_support NAME cpu_ground_walk SOURCES cpu_ground_walk.s BASE 0x800AA42C
  LDFLAGS --defsym=ftCo_800AA320=0x800AA320 --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8
          --defsym=ftCo_800B4778=0x800B4778)
