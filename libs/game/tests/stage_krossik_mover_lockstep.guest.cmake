# Guest code of the krossik segment mover's lockstep test, each block at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_mover_lockstep SOURCES stage_krossik_mover_lockstep.s
  BASE 0x801F96E0
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
