# Guest code of the walking item's lockstep test: its spawn, landing, walk,
# air step and their collision steps written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_walking_item SOURCES item_walking_item.s BASE 0x80293A08
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026D78C=0x8026D78C --defsym=it_8026E414=0x8026E414
          --defsym=it_80272860=0x80272860 --defsym=it_80276408=0x80276408)
