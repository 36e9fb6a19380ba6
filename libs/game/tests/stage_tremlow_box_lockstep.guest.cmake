# Guest code of the race-track platforms' box-test lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_box_lockstep SOURCES stage_tremlow_box_lockstep.s
  BASE 0x801EAB50
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=__assert=0x80388220)
