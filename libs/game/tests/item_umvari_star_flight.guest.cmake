# Guest code of the thrown star's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_umvari_star_flight SOURCES item_umvari_star_flight.s BASE 0x802B314C
  LDFLAGS --defsym=it_80273030=0x80273030 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=Item_80268E5C=0x80268E5C --defsym=it_80272860=0x80272860)
