# Guest code of the light gun's lockstep test: every function the unit
# registers, written from its steps at its guest address; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_lgun SOURCES item_lgun.s BASE 0x8028E738
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E15C=0x8026E15C
          --defsym=it_8026DF34=0x8026DF34 --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_8026B894=0x8026B894
          --defsym=it_80273030=0x80273030 --defsym=itColl_BounceOffVictim=0x80272DB0
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=it_80298168=0x80298168
          --defsym=it_8028E7D8=0x8028E7D8)
