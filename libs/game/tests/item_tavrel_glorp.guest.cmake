# Guest code of the climbing and the standing creatures' lockstep tests:
# every function the two units register, written from its steps at its guest
# address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_tavrel_glorp SOURCES item_tavrel_glorp.s BASE 0x802D251C
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_80268B18=0x80268B18 --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894 --defsym=it_8026DA08=0x8026DA08
          --defsym=it_8026E15C=0x8026E15C --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454
          --defsym=it_80273670=0x80273670 --defsym=it_80274740=0x80274740 --defsym=it_802762BC=0x802762BC
          --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C
          --defsym=it_8027A118=0x8027A118 --defsym=it_8027A160=0x8027A160 --defsym=it_8027A344=0x8027A344
          --defsym=it_8027ADEC=0x8027ADEC --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=mpCheckAllRemap=0x800524DC
          --defsym=mpLib_80054ED8=0x80054ED8 --defsym=mpGetSpeed=0x800567C0)
