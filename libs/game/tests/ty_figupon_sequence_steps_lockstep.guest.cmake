# Guest code of the trophy pedestal draw sequence's second lockstep test,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_sequence_steps_lockstep
  SOURCES ty_figupon_sequence_steps_lockstep.s BASE 0x803155C8
  LDFLAGS --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
  --defsym=TUL_AObjSetRate=0x8036530C --defsym=gm_801677F0=0x801677F0 --defsym=gm_801678F8=0x801678F8
  --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=lbAudioAx_80023870=0x80023870
  --defsym=lbAudioAx_80023694=0x80023694 --defsym=_tyFigupon_80314B54=0x80314B54
  --defsym=Toy_80305058=0x80305058 --defsym=_tyFigupon_80316420=0x80316420
  --defsym=Toy_80304B0C=0x80304B0C --defsym=Toy_80304B94=0x80304B94
  --defsym=lbArchive_80016EFC=0x80016EFC --defsym=TUL_GObjFree=0x80390228
  --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=Toy_803083D8=0x803083D8
  --defsym=gm_801623D8=0x801623D8 --defsym=_tyFigupon_803153EC=0x803153EC
  --defsym=TUL_GObjProc_RemoveProc=0x8038FE24)
