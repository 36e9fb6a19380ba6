# Guest code of the tremlow route's lockstep test: the spawn timer with its
# spawn step, the normalise with axis snap, the camera clamp and the
# above-joint test, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_route_lockstep SOURCES stage_tremlow_route_lockstep.s
  BASE 0x8020C85C
  LDFLAGS --defsym=grTremlowRoute_8020C530=0x8020C530 --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
          --defsym=__assert=0x80388220 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grMaterial_801C8CFC=0x801C8CFC
          --defsym=grMaterial_801C8E28=0x801C8E28 --defsym=lbVector_Normalize=0x8000D2EC
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_801C38BC=0x801C38BC --defsym=lb_8000B1CC=0x8000B1CC)
