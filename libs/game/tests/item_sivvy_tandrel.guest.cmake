# Guest code of the pausing and the appearing creatures' lockstep tests:
# every function the two units register, written from its steps at its guest
# address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_sivvy_tandrel SOURCES item_sivvy_tandrel.s BASE 0x802D3B18
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B894=0x8026B894
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=it_80273670=0x80273670
          --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8
          --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118 --defsym=it_8027ADEC=0x8027ADEC
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=TUL_Randi=0x80380580
          --defsym=efSync_Spawn=0x8005FDDC)
