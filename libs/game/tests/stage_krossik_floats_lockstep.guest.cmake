# Guest code of the lockstep test of three single-precision functions of the
# krossik stage, at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_floats_lockstep SOURCES stage_krossik_floats_lockstep.s
  BASE 0x801F8B10
  LDFLAGS --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=__assert=0x80388220
          --defsym=Ground_801C0498=0x801C0498 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
