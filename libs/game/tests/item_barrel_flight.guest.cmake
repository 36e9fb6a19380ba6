# Guest code of the barrel's flight lockstep test: the falling, flying,
# slow-roll and rolling callbacks written from their steps at their guest
# addresses; the callees, the roll and pose updates among them, are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_barrel_flight SOURCES item_barrel_flight.s BASE 0x80287D80
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026D62C=0x8026D62C --defsym=it_8026DA08=0x8026DA08
          --defsym=it_80272860=0x80272860 --defsym=it_80275444=0x80275444 --defsym=it_802762B0=0x802762B0
          --defsym=it_802762BC=0x802762BC --defsym=it_80276308=0x80276308 --defsym=it_802763E0=0x802763E0
          --defsym=it_80276408=0x80276408 --defsym=it_802874F0=0x802874F0 --defsym=it_80287690=0x80287690
          --defsym=it_802881B4=0x802881B4 --defsym=it_3F14_Logic2_DmgDealt=0x80288818)
