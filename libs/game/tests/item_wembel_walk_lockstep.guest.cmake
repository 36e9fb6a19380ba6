# Guest code of the Wembel's lockstep tests, written from its steps at its
# guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_wembel_walk SOURCES item_wembel_walk_lockstep.s BASE 0x802D9A2C
  LDFLAGS --defsym=it_80276214=0x80276214 --defsym=mpColl_8004C750=0x8004C750 --defsym=it_802762D8=0x802762D8
          --defsym=it_80276308=0x80276308 --defsym=it_8027C794=0x8027C794 --defsym=it_8026D6F4=0x8026D6F4
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B684=0x8026B684 --defsym=it_802756E0=0x802756E0
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_80275258=0x80275258 --defsym=it_80274F28=0x80274F28 --defsym=TUL_Randi=0x80380580
          --defsym=ftLib_FindNearestOpponent=0x8008627C --defsym=it_8027CA7C=0x8027CA7C
          --defsym=ftLib_GetPos=0x80086644 --defsym=it_80272CC0=0x80272CC0 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=ftCo_800C7B0C=0x800C7B0C --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_8026D5CC=0x8026D5CC
          --defsym=it_8027C0A8=0x8027C0A8 --defsym=it_80275270=0x80275270 --defsym=it_802DAA10=0x802DAA10
          --defsym=it_802DB358=0x802DB358 --defsym=ftCo_800C78B0=0x800C78B0)
