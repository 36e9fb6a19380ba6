# Guest code of the hit-swinging creature's lockstep test: its functions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_gaddel_swing SOURCES item_gaddel_swing.s BASE 0x802CD44C
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B894=0x8026B894
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E15C=0x8026E15C --defsym=it_80272460=0x80272460
          --defsym=it_80272860=0x80272860 --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454
          --defsym=it_80275444=0x80275444 --defsym=it_802754BC=0x802754BC --defsym=it_802754D4=0x802754D4
          --defsym=it_802756E0=0x802756E0 --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC
          --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118
          --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220 --defsym=it_802CD4FC=0x802CD4FC --defsym=it_802CD9C0=0x802CD9C0
          --defsym=it_802CDAA8=0x802CDAA8)
