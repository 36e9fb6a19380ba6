# Guest code of the tivvery block placement's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tivvery_placement_lockstep
  SOURCES stage_tivvery_placement_lockstep.s
  BASE 0x80215358
  LDFLAGS --defsym=__assert=0x80388220 --defsym=grTivvery_80213524=0x80213524
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=TUL_JObjClearFlags=0x80371F00
          --defsym=grMaterial_801C8CFC=0x801C8CFC --defsym=Ground_801C0498=0x801C0498
          --defsym=grMaterial_801C8DE0=0x801C8DE0 --defsym=grMaterial_801C8E08=0x801C8E08
          --defsym=grMaterial_801C8E68=0x801C8E68 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Ground_801C32D4=0x801C32D4 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=mpLib_80055E9C=0x80055E9C --defsym=mpLib_80057424=0x80057424)
