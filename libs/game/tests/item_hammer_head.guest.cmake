# Guest code of the hammer head's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hammer_head SOURCES item_hammer_head.s BASE 0x80299C48
  LDFLAGS --defsym=db_80225DD8=0x80225DD8 --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_8026B390=0x8026B390 --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB68=0x8026BB68
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E15C=0x8026E15C --defsym=it_80272860=0x80272860
          --defsym=it_802728C8=0x802728C8 --defsym=it_80273030=0x80273030 --defsym=it_80274658=0x80274658
          --defsym=it_80275158=0x80275158 --defsym=it_802762BC=0x802762BC)
