# Guest code of the pedestal cameras' stick swing, written from its blocks at
# their guest addresses; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_figupon_swing_reader_lockstep
  SOURCES ty_figupon_swing_reader_lockstep.s
  BASE 0x803168DC
  LDFLAGS --defsym=TUL_CObjInit=0x8036A55C --defsym=TUL_CObjGetEyeVector=0x8036885C
  --defsym=TUL_CObjGetInterest=0x803686AC --defsym=PSVECCrossProduct=0x80342E58
  --defsym=lbVector_Normalize=0x8000D2EC --defsym=PSMTXRotAxisRad=0x80342530 --defsym=PSMTXMultVec=0x80342AA8
  --defsym=TUL_CObjGetEyeDistance=0x80368A08 --defsym=PSVECScale=0x80342D9C --defsym=PSVECSubtract=0x80342D78
  --defsym=TUL_CObjSetEyePosition=0x803687F0 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
  --defsym=TUL_JObjSetFlagsAll=0x80371D9C)
