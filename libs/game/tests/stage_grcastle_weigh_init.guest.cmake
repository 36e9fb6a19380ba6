# Guest code of the castle weighing platforms' on-init lockstep test, written
# from its steps at its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grcastle_weigh_init SOURCES stage_grcastle_weigh_init.s BASE 0x801CDA0C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=mpLib_80057424=0x80057424 --defsym=Ground_801C10B8=0x801C10B8
          --defsym=Ground_UpdateMapColl=0x801C2FE0)
