# Guest code of the scattered coin's bounce lockstep test: the collision step
# written from its steps at its guest address, with its constants in a table
# of its own; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_coin_bounce SOURCES item_coin_bounce.s BASE 0x802E5AC4
  LDFLAGS --defsym=it_80276214=0x80276214 --defsym=mpColl_80048844=0x80048844 --defsym=lbVector_Mirror=0x8000DC6C
          --defsym=lbVector_Add_xy=0x8000D4A0 --defsym=mpCollGetSpeedFloor=0x8004CB78
          --defsym=lbVector_NormalizeXY=0x8000D3B0 --defsym=it_80276D9C=0x80276D9C --defsym=it_8027321C=0x8027321C
          --defsym=it_80277C40=0x80277C40 --defsym=it_80275640=0x80275640)
