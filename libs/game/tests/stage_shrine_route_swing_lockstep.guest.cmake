# Guest code of the shrine route's swinging-object lockstep test: its
# per-frame process, written from its steps at its guest address; its
# callees are host stand-ins and the unit's re-place port.
korv_guest_code(TARGET game_test_support NAME stage_shrine_route_swing_lockstep SOURCES stage_shrine_route_swing_lockstep.s
  BASE 0x80209BEC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randf=0x80380528
          --defsym=lb_8000B134=0x8000B134 --defsym=grShrineRoute_8020A8A4=0x8020A8A4)
