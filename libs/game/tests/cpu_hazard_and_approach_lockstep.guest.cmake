# Guest code of the CPU player's hazard and airborne approach lockstep test:
# the moving-level test, the island hazard test and the airborne approach
# test, written from their steps at their guest addresses; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_hazard_and_approach_lockstep
  SOURCES cpu_hazard_and_approach_lockstep.s
  BASE 0x800A1F98
  LDFLAGS --defsym=Ground_801C4368=0x801C4368 --defsym=Ground_801C5794=0x801C5794
          --defsym=it_8026C1B4=0x8026C1B4 --defsym=ftCo_800A5944=0x800A5944
          --defsym=mpIsland_8005AB54=0x8005AB54 --defsym=mpIsland_8005AC8C=0x8005AC8C
          --defsym=lb_8000D008=0x8000D008 --defsym=mpCheckFloor=0x8004F008
          --defsym=grTremlow_801EF844=0x801EF844 --defsym=grBramwick1_801FCAAC=0x801FCAAC
          --defsym=grPelvorn_801E2D90=0x801E2D90 --defsym=grDrennic_80206D10=0x80206D10)
