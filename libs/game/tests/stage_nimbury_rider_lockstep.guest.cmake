# Guest code of the floating-platform stage's rider lockstep test: the rider's
# per-frame process, written from its steps at its guest address; its callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_rider_lockstep SOURCES stage_nimbury_rider_lockstep.s
  BASE 0x8021231C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C)
