# Guest code of the party ball's rest lockstep test: its resting and falling
# entries and their animation callback written from their steps at their
# guest addresses; the callees, the X turn among them, are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_party_ball_rest SOURCES item_party_ball_rest.s BASE 0x8028A190
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_802897C8=0x802897C8 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
