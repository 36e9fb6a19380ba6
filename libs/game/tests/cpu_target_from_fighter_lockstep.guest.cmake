# Guest code of the lockstep test of the target point from a fighter, with
# the island end beside a fighter and the live fighter of a player slot,
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_target_from_fighter_lockstep
  SOURCES cpu_target_from_fighter_lockstep.s
  BASE 0x800A4768
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A2718=0x800A2718 --defsym=mpIsland_8005AB54=0x8005AB54
          --defsym=ftCo_800A1CC4=0x800A1CC4 --defsym=ftCo_800A0F00=0x800A0F00 --defsym=ftLib_IsDead=0x8008732C
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=grTremlow_801EF844=0x801EF844 --defsym=grBramwick1_801FCAAC=0x801FCAAC
          --defsym=grPelvorn_801E2D90=0x801E2D90 --defsym=grDrennic_80206D10=0x80206D10
          --defsym=mpIsland_80458E88=0x80458E88 --defsym=TUL_GObjPLinkHead=0x804D782C
          --defsym=stage_info=0x8049E6C8 --defsym=ftCo_803C6594=0x803C6594)
