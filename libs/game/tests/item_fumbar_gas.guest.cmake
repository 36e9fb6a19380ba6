# Guest code of the gassing creature's lockstep test: the creature and its
# clouds written from their steps at their guest addresses; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_fumbar_gas SOURCES item_fumbar_gas.s BASE 0x802CAFD4
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=TUL_JObjSetMtxDirty=0x800C6AFC
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB88=0x8026BB88
          --defsym=it_8026E15C=0x8026E15C --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454
          --defsym=it_80274740=0x80274740 --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC
          --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118
          --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220 --defsym=it_802CB350=0x802CB350
          --defsym=it_802CB4F0=0x802CB4F0 --defsym=it_802CB798=0x802CB798)
