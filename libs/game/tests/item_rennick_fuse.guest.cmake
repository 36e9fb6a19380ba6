# Guest code of the exploding creature's fuse lockstep test: its spark hooks
# and fuse hook written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_rennick_fuse SOURCES item_rennick_fuse.s BASE 0x802D0DBC
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=it_8026B390=0x8026B390 --defsym=Item_8026AE84=0x8026AE84)
