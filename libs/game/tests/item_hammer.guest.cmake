# Guest code of the hammer's lockstep test: every function the unit
# registers, written from its steps at its guest address; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hammer SOURCES item_hammer.s BASE 0x80293D94
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026BC14=0x8026BC14 --defsym=TUL_Randf=0x80380528
          --defsym=TUL_Randi=0x80380580 --defsym=it_80272CC0=0x80272CC0 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=it_80299C48=0x80299C48 --defsym=it_80272A3C=0x80272A3C
          --defsym=it_8026B390=0x8026B390 --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E15C=0x8026E15C
          --defsym=it_8026DF34=0x8026DF34 --defsym=it_802725D4=0x802725D4 --defsym=it_8026DA08=0x8026DA08
          --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_8026B894=0x8026B894)
