# Guest code of the laying creature's lockstep test: its phase step, laying,
# standing-state entry, laid-item creation and lifetime steps written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_dellow_laying SOURCES item_dellow_laying.s BASE 0x802D5124
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=it_80288C88=0x80288C88 --defsym=it_80274ED8=0x80274ED8 --defsym=Item_80268E5C=0x80268E5C
          --defsym=Item_80268B18=0x80268B18)
