# Guest code of the trophy pedestal flying piece's second lockstep test,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_piece_steps_lockstep
  SOURCES ty_figupon_piece_steps_lockstep.s BASE 0x80314C5C
  LDFLAGS --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=GObj_InitUserData=0x80390B68 --defsym=TUL_Randi=0x80380580
  --defsym=TUL_Randf=0x80380528 --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
  --defsym=TUL_AObjSetRate=0x8036530C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=lbAudioAx_80023870=0x80023870
  --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=TUL_GObjFree=0x80390228 --defsym=__assert=0x80388220)
