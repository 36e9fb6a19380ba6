# Guest code of the shrine route's lockstep test: the stage-device test,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_shrine_route_lockstep SOURCES stage_shrine_route_lockstep.s
  BASE 0x8020AE08
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=ftLib_GetPos=0x80086644)
