# Guest code of the island planners' lockstep test: the farthest safe end,
# the platform above, the island below and the point in a direction, written
# from their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_island_planners_lockstep SOURCES cpu_island_planners_lockstep.s
  BASE 0x800A6700
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A2718=0x800A2718 --defsym=mpLineGetFlags=0x80054CEC
          --defsym=mpIsland_8005AB54=0x8005AB54 --defsym=TUL_Randf=0x80380528 --defsym=lbVector_Normalize=0x8000D2EC
          --defsym=lbVector_Angle=0x8000D620 --defsym=grGildwater_80201988=0x80201988
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=grTremlow_801EF844=0x801EF844 --defsym=grBramwick1_801FCAAC=0x801FCAAC
          --defsym=grPelvorn_801E2D90=0x801E2D90 --defsym=grDrennic_80206D10=0x80206D10
          --defsym=mpIsland_80458E88=0x80458E88)
