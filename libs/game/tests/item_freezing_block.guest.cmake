# Guest code of the freezing block's lockstep test: its spawn, push,
# position query, Spawned callback, physics, state entry and collision
# callbacks written from their steps at their guest addresses; the item
# core's services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_freezing_block SOURCES item_freezing_block.s BASE 0x8028EB88
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Item_80268B18=0x80268B18
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026DAA8=0x8026DAA8 --defsym=it_8026E414=0x8026E414 --defsym=it_80275158=0x80275158
          --defsym=it_802762B0=0x802762B0 --defsym=it_80276408=0x80276408 --defsym=it_8027649C=0x8027649C
          --defsym=it_802E37A4=0x802E37A4 --defsym=it_8028F1D8=0x8028F1D8 --defsym=it_8028EF34=0x8028EF34
          --defsym=it_8028F7C8=0x8028F7C8)
