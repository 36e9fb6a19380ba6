# Guest code of the pedestal award, written from its steps at its guest
# address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_award_reader_lockstep
  SOURCES ty_figupon_award_reader_lockstep.s
  BASE 0x80316420
  LDFLAGS --defsym=__assert=0x80388220 --defsym=Toy_803048C0=0x803048C0 --defsym=Toy_80308250=0x80308250
  --defsym=Toy_803087F4=0x803087F4 --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randf=0x80380528 --defsym=TUL_GObj_SetupProc=0x8038FD54
  --defsym=TUL_GObj_80390CD4=0x80390CD4 --defsym=Toy_80306B18=0x80306B18 --defsym=Toy_SetUnlockState=0x8030562C
  --defsym=Toy_8031234C=0x8031234C --defsym=lbCardGame_SaveChanges=0x8001CE00 --defsym=Toy_80308328=0x80308328
  --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=Toy_803083D8=0x803083D8)
