# Guest code of the race-track stage's vehicle-query lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_vehicle_query_lockstep
  SOURCES stage_tremlow_vehicle_query_lockstep.s BASE 0x801EACE8
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C0498=0x801C0498
          --defsym=__assert=0x80388220)
