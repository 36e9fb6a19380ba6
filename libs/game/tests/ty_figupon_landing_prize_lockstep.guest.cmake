# Guest code of the pedestal trophy's fall and of the prize test, written
# from their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_landing_prize_lockstep
  SOURCES ty_figupon_landing_prize_lockstep.s
  BASE 0x80316170
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=GObj_InitUserData=0x80390B68
  --defsym=Toy_803048C0=0x803048C0 --defsym=Toy_80306D14=0x80306D14 --defsym=lbAudioAx_800237A8=0x800237A8
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=gm_801677F0=0x801677F0 --defsym=gm_801678F8=0x801678F8
  --defsym=GObj_RemoveUserData=0x80390BE4 --defsym=TUL_GObjProc_RemoveProc=0x8038FE24
  --defsym=Toy_803060BC=0x803060BC)
