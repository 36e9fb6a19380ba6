# Guest code of the race-track stage's track set-up lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_track_setup_lockstep
  SOURCES stage_tremlow_track_setup_lockstep.s BASE 0x801EB004
  LDFLAGS --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=lbVector_Diff=0x8000D4F8)
