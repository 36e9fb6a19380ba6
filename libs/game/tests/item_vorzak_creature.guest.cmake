# Guest code of the projectile-throwing creature's lockstep test: every
# function of its unit written from its steps at its guest address; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_vorzak_creature SOURCES item_vorzak_creature.s BASE 0x802CB8AC
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=efSync_Spawn=0x8005FDDC --defsym=Item_80268B18=0x80268B18
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB88=0x8026BB88 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026DFB0=0x8026DFB0 --defsym=it_8026E15C=0x8026E15C --defsym=it_80272860=0x80272860
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273030=0x80273030 --defsym=it_80273454=0x80273454
          --defsym=it_80273670=0x80273670 --defsym=it_80274740=0x80274740 --defsym=it_80275158=0x80275158
          --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8
          --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118 --defsym=it_8027ADEC=0x8027ADEC
          --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=TUL_Randi=0x80380580)
