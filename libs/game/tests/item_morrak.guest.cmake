# Guest code of the hopping creature's lockstep test: every function the
# unit registers, written from its steps at its guest address; the callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_morrak SOURCES item_morrak.s BASE 0x802CC6E4
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B894=0x8026B894 --defsym=it_8026E7E0=0x8026E7E0
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=it_80273670=0x80273670
          --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8
          --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118 --defsym=it_8027ADEC=0x8027ADEC
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68)
