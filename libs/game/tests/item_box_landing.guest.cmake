# Guest code of the box's compare lockstep test: the flat-floor test, the
# resting warning, the dropped landing and the damage threshold written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_box_landing SOURCES item_box_landing.s BASE 0x802863BC
  LDFLAGS --defsym=it_80276408=0x80276408 --defsym=lbVector_AngleXY=0x8000D790 --defsym=it_802787B4=0x802787B4
          --defsym=it_8026DA08=0x8026DA08 --defsym=efSync_Spawn=0x8005FDDC --defsym=it_80286340=0x80286340
          --defsym=it_80286BA0=0x80286BA0 --defsym=it_80286AA4=0x80286AA4 --defsym=it_802762B0=0x802762B0
          --defsym=it_8026B390=0x8026B390 --defsym=Item_80268E5C=0x80268E5C)
