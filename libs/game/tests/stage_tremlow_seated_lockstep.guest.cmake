# Guest code of the race-track seated and second objects' lockstep test,
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_seated_lockstep SOURCES stage_tremlow_seated_lockstep.s
  BASE 0x801E8D64
  LDFLAGS --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=Ground_801C0498=0x801C0498
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=grTremlow_801EC58C=0x801EC58C
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C2CF4=0x801C2CF4
          --defsym=lbVector_Add=0x8000D46C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
