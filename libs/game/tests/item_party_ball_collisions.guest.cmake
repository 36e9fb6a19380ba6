# Guest code of the party ball's collisions lockstep test: the dropped
# physics and the thrown and dropped collisions written from their steps at
# their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_party_ball_collisions SOURCES item_party_ball_collisions.s
  BASE 0x8028A9B4
  LDFLAGS --defsym=it_80272860=0x80272860 --defsym=it_80274658=0x80274658 --defsym=it_8026DA08=0x8026DA08
          --defsym=it_802763E0=0x802763E0 --defsym=it_80276308=0x80276308 --defsym=it_8028A114=0x8028A114
          --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8028A544=0x8028A544 --defsym=it_8028AC74=0x8028AC74
          --defsym=it_802762B0=0x802762B0 --defsym=it_8026B390=0x8026B390 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_80289910=0x80289910)
