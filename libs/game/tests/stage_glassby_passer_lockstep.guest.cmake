# Guest code of the glassby passer process's lockstep test, written from its
# steps at its guest address; its callees outside the unit are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_glassby_passer_lockstep SOURCES stage_glassby_passer_lockstep.s
  BASE 0x801E43E0
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=Camera_800307D0=0x800307D0
          --defsym=ftLib_GetPos=0x80086644 --defsym=gm_8016C6C0=0x8016C6C0 --defsym=Item_80268E5C=0x80268E5C
          --defsym=Ground_801C5784=0x801C5784 --defsym=grLib_801C9808=0x801C9808 --defsym=un_802FD604=0x802FD604
          --defsym=grGlassby_801E5194=0x801E5194 --defsym=grGlassby_801E5140=0x801E5140)
