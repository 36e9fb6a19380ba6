# Guest code of the random destination's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_other_island_lockstep SOURCES cpu_other_island_lockstep.s
  BASE 0x800A8940
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=mpIsland_8005AB54=0x8005AB54 --defsym=ftCo_800A2718=0x800A2718
          --defsym=mpCheckFloor=0x8004F008 --defsym=grTremlow_801EF844=0x801EF844
          --defsym=grBramwick1_801FCAAC=0x801FCAAC --defsym=grPelvorn_801E2D90=0x801E2D90
          --defsym=grDrennic_80206D10=0x80206D10 --defsym=ftCo_800A1CC4=0x800A1CC4
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68)
