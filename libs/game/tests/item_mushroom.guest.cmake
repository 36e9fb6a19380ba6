# Guest code of the mushroom's lockstep test: its animation look-up,
# Spawned callback, landing, walk and fall physics and collision callbacks
# written from their steps at their guest addresses; the item core's
# services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_mushroom SOURCES item_mushroom.s BASE 0x80293660
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026D78C=0x8026D78C --defsym=it_8026E7E0=0x8026E7E0 --defsym=it_80272860=0x80272860
          --defsym=it_80276408=0x80276408 --defsym=it_8029385C=0x8029385C --defsym=it_80293884=0x80293884)
