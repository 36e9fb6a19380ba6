# Guest code of the worn accessory's lockstep test: its scale, offsets, part
# showing, pick-up, drop and floor report written from their steps at their
# guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_worn_accessory SOURCES item_worn_accessory.s BASE 0x80294E78
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=it_80272CC0=0x80272CC0 --defsym=it_80272F7C=0x80272F7C --defsym=it_80272A18=0x80272A18
          --defsym=it_80272A3C=0x80272A3C --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026DA08=0x8026DA08)
