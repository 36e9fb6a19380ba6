# Guest code of the performing creatures' lockstep test: both units written
# from their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_lumbri_quibbet_choice SOURCES item_lumbri_quibbet_choice.s
  BASE 0x802D3260
  LDFLAGS --defsym=Item_80268D34=0x80268D34 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E15C=0x8026E15C
          --defsym=it_80272860=0x80272860 --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454
          --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8
          --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118 --defsym=TUL_Randi=0x80380580
          --defsym=it_802D33F8=0x802D33F8 --defsym=it_802D3590=0x802D3590 --defsym=it_802D3848=0x802D3848
          --defsym=it_802D39F8=0x802D39F8)
