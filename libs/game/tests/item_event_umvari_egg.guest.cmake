# Guest code of the event egg's lockstep test: its functions written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_event_umvari_egg SOURCES item_event_umvari_egg.s BASE 0x8029B0C8
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=gm_801BEB68=0x801BEB68 --defsym=Item_80268B18=0x80268B18
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026E32C=0x8026E32C --defsym=it_8026E8C4=0x8026E8C4
          --defsym=it_80272860=0x80272860 --defsym=it_80274658=0x80274658 --defsym=it_802756D0=0x802756D0
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C)
