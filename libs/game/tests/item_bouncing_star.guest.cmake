# Guest code of the bouncing star's lockstep test: its spawn, state-0 entry,
# gravity step and collision frame written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_bouncing_star SOURCES item_bouncing_star.s BASE 0x80284644
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_80272860=0x80272860 --defsym=it_80276308=0x80276308
          --defsym=it_802763E0=0x802763E0 --defsym=TUL_Randi=0x80380580)
