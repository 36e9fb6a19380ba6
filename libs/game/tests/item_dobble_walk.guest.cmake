# Guest code of the dobble walk's lockstep test: the walk animation with its
# turn and lifetime and the walk collision with its restart in place, fall
# and turn-back, written from their steps at their guest addresses; the
# item core's services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_dobble_walk SOURCES item_dobble_walk.s BASE 0x802D6AD4
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026BD9C=0x8026BD9C --defsym=it_8026DB40=0x8026DB40
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=it_802754BC=0x802754BC
          --defsym=it_802754D4=0x802754D4 --defsym=it_802756E0=0x802756E0 --defsym=it_802762BC=0x802762BC
          --defsym=it_8027A160=0x8027A160 --defsym=it_802D6DDC=0x802D6DDC --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
