# Guest code of the party ball's lockstep test: the joint turns, the
# weighted draw, the rise and the opening state written from their steps at
# their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_party_ball_motion SOURCES item_party_ball_motion.s BASE 0x802897C8
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randi=0x80380580
          --defsym=it_802762BC=0x802762BC --defsym=it_80275444=0x80275444 --defsym=it_8026BB20=0x8026BB20
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=Item_80268E5C=0x80268E5C --defsym=it_80289BE8=0x80289BE8
          --defsym=efSync_Spawn=0x8005FDDC)
