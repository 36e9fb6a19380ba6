# Guest code of the food item's lockstep test: every function the unit
# registers, written from its steps at its guest address; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_foods SOURCES item_foods.s BASE 0x8028F9D8
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_80268B18=0x80268B18 --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026D324=0x8026D324 --defsym=it_8026BB68=0x8026BB68 --defsym=it_80274ED8=0x80274ED8
          --defsym=TUL_Randi=0x80380580 --defsym=it_80273318=0x80273318 --defsym=it_8026E414=0x8026E414
          --defsym=it_8026D62C=0x8026D62C --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=it_8026B894=0x8026B894
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
