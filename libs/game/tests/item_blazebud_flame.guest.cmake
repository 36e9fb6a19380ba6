# Guest code of the held flame's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_blazebud_flame SOURCES item_blazebud_flame.s BASE 0x8029A748
  LDFLAGS --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AB54=0x8026AB54
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB68=0x8026BB68
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026DF34=0x8026DF34
          --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_80272860=0x80272860 --defsym=it_80272CC0=0x80272CC0
          --defsym=it_80272F7C=0x80272F7C --defsym=it_80273130=0x80273130 --defsym=it_80275158=0x80275158
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
