# Guest code of the test stage's lockstep test: its controller process,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_test_stage_lockstep SOURCES stage_test_stage_lockstep.s
  BASE 0x802071C4
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=TUL_JObjClearFlags=0x80371F00)
