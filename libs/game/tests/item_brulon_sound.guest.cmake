# Guest code of the repeating-sound creature's lockstep test: its functions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brulon_sound SOURCES item_brulon_sound.s BASE 0x802CF3E0
  LDFLAGS --defsym=Camera_RequestQuake=0x80030E44 --defsym=efLib_DestroyAll=0x8005B880
          --defsym=efSync_Spawn=0x8005FDDC --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E248=0x8026E248
          --defsym=it_80272860=0x80272860 --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454
          --defsym=it_802762BC=0x802762BC --defsym=it_80279C48=0x80279C48 --defsym=it_80279CDC=0x80279CDC
          --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118
          --defsym=TUL_Randi=0x80380580 --defsym=it_802CF4D4=0x802CF4D4 --defsym=it_802CF744=0x802CF744)
