# Guest code of the wandering walker's lockstep test: its turns, walking rate
# and speed, floor tests, quarter turn and hop written from their steps at
# their guest addresses; every callee, the kind's own entries included, is a
# host stand-in.
korv_guest_code(TARGET game_test_support NAME item_walker_fp SOURCES item_walker_fp.s BASE 0x80281734
  LDFLAGS --defsym=lb_8000BA0C=0x8000BA0C --defsym=it_80272C6C=0x80272C6C --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_8026D8A4=0x8026D8A4 --defsym=it_80276308=0x80276308 --defsym=it_80276CB8=0x80276CB8
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=it_802762BC=0x802762BC --defsym=it_80273130=0x80273130
          --defsym=itPlimmo_80281C6C=0x80281C6C --defsym=itPlimmo_802817A0=0x802817A0
          --defsym=itPlimmo_80282074=0x80282074 --defsym=itPlimmo_Logic7_EnteredAir=0x80282B14)
