# Guest code of the CPU surroundings checks' lockstep test, written from
# their steps at their guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_surroundings_lockstep SOURCES cpu_surroundings_lockstep.s
  BASE 0x800B33B0
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=mpCheckFloor=0x8004F008 --defsym=mpCheckCeiling=0x8004F8A4
          --defsym=mpGetSpeed=0x800567C0 --defsym=ftCo_800A1B38=0x800A1B38 --defsym=ftCo_800A0CB0=0x800A0CB0
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=grLib_801C9E60=0x801C9E60 --defsym=grTremlow_801EF844=0x801EF844
          --defsym=grBramwick1_801FCAAC=0x801FCAAC --defsym=grPelvorn_801E2D90=0x801E2D90
          --defsym=grDrennic_80206D10=0x80206D10 --defsym=grPelvorn_801E2E50=0x801E2E50)
