# Guest code of the parasol's lockstep test: the canopy spin, the slow-down
# of its falls and a held entry written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_parasol_fp SOURCES item_parasol_fp.s BASE 0x8028B1A4
  LDFLAGS --defsym=it_80272860=0x80272860 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Item_8026AE84=0x8026AE84
          --defsym=Item_80268E5C=0x80268E5C)
