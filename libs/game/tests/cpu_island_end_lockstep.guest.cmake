# Guest code of the island-end searches' lockstep test: both twins and the
# distance to the target point, written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_island_end_lockstep SOURCES cpu_island_end_lockstep.s
  BASE 0x800A3908
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A1B38=0x800A1B38 --defsym=ftCo_800A1CC4=0x800A1CC4
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=grPelvorn_801E2E50=0x801E2E50 --defsym=mpIsland_80458E88=0x80458E88
          --defsym=stage_info=0x8049E6C8 --defsym=ftCo_803C6594=0x803C6594)
