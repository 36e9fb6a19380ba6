# Guest code of the hopping creature's lockstep test: every function of its
# unit written from its steps at its guest address; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_korrum_creature SOURCES item_korrum_creature.s BASE 0x802C8F4C
  LDFLAGS --defsym=lbAudioAx_800263E8=0x800263E8 --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B894=0x8026B894
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026E15C=0x8026E15C --defsym=it_80272860=0x80272860
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=it_802762BC=0x802762BC
          --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C
          --defsym=it_8027A118=0x8027A118 --defsym=it_8027A160=0x8027A160 --defsym=it_8027A344=0x8027A344
          --defsym=it_8027ADEC=0x8027ADEC --defsym=TUL_Randi=0x80380580 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
