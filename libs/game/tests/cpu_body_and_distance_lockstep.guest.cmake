# Guest code of the CPU player's float measures' lockstep test: the approach
# distance, the body measures, the distance between fighters, the distance to
# an island end and the reached test, written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_body_and_distance_lockstep SOURCES cpu_body_and_distance_lockstep.s
  BASE 0x800A0CB0
  LDFLAGS --defsym=lbColl_800083C4=0x800083C4 --defsym=TUL_Randf=0x80380528
          --defsym=mpIsland_8005AB54=0x8005AB54 --defsym=mpIsland_8005AC14=0x8005AC14
          --defsym=ftCo_800A1CC4=0x800A1CC4)
