# Guest code of the barrel cannon's rolling lockstep test: the roll-and-spin
# step and the rest, fall, flight, slow-roll and roll callbacks written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_barrel_cannon_roll SOURCES item_barrel_cannon_roll.s BASE 0x802962E0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=it_80274F28=0x80274F28 --defsym=Item_8026AE84=0x8026AE84 --defsym=it_802762BC=0x802762BC
          --defsym=it_8026D564=0x8026D564 --defsym=it_80296694=0x80296694 --defsym=it_80276408=0x80276408
          --defsym=lbVector_AngleXY=0x8000D790 --defsym=it_8027649C=0x8027649C --defsym=it_80296E88=0x80296E88
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_802762B0=0x802762B0 --defsym=it_8026B390=0x8026B390
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_80272860=0x80272860 --defsym=it_80296EA8=0x80296EA8
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8026B3A8=0x8026B3A8)
