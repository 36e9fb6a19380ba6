# Guest code of the race-track stage's track crossing search, with stand-ins
# of its callees that compute in single arithmetic.
korv_guest_code(TARGET game_test_support NAME stage_grellacross_crossing_lockstep SOURCES stage_grellacross_crossing_lockstep.s
  BASE 0x801F094C
  LDFLAGS --defsym=splGetSplinePoint=0x80378A94 --defsym=lbVector_Sub=0x8000D4C4 --defsym=lbVector_Add=0x8000D46C
          --defsym=lb_8000B1CC=0x8000B1CC)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_spline_stand_in SOURCES stage_grellacross_spline_stand_in.s
  BASE 0x80378A94)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_vector_stand_ins SOURCES stage_grellacross_vector_stand_ins.s
  BASE 0x8000D46C)
korv_guest_code(TARGET game_test_support NAME stage_grellacross_joint_point_stand_in SOURCES stage_grellacross_joint_point_stand_in.s
  BASE 0x8000B1CC)
