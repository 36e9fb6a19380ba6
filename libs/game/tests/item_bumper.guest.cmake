# Guest code of the spinning bumper's lockstep test: its spawn, spin, flight,
# settle, active update and contact reactions written from their steps at
# their guest addresses; the callees are host stand-ins, the unit's own
# functions its ports.
korv_guest_code(TARGET game_test_support NAME item_bumper SOURCES item_bumper.s BASE 0x80290938
  LDFLAGS --defsym=lbColl_80008440=0x80008440 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=lbVector_NormalizeXY=0x8000D3B0 --defsym=sqrtf__Ff=0x8000D5BC
          --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=ftLib_IsFighter=0x80086960
          --defsym=ftLib_GetPosDelta=0x80086BEC --defsym=ftLib_80087284=0x80087284
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026DAA8=0x8026DAA8 --defsym=it_8026E0F4=0x8026E0F4 --defsym=it_80272560=0x80272560
          --defsym=it_802725D4=0x802725D4 --defsym=it_80272674=0x80272674 --defsym=it_80272860=0x80272860
          --defsym=it_802728C8=0x802728C8 --defsym=itColl_BounceOffVictim=0x80272DB0
          --defsym=it_80274658=0x80274658 --defsym=it_8027542C=0x8027542C --defsym=it_80275444=0x80275444
          --defsym=it_802756D0=0x802756D0 --defsym=it_802756E0=0x802756E0
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=itFlipper_EnterFalling=0x80290F00 --defsym=itFlipper_EnterActive=0x8029131C)
