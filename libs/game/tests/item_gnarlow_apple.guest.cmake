# Guest code of the falling apple's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_gnarlow_apple SOURCES item_gnarlow_apple.s BASE 0x802EE200
  LDFLAGS --defsym=lb_800119DC=0x800119DC --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C
          --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026BD24=0x8026BD24 --defsym=it_8026BDB4=0x8026BDB4
          --defsym=it_8026D3CC=0x8026D3CC --defsym=it_8026D62C=0x8026D62C --defsym=it_8026DAA8=0x8026DAA8
          --defsym=it_8026DBC8=0x8026DBC8 --defsym=it_8026E15C=0x8026E15C --defsym=it_8026E8C4=0x8026E8C4
          --defsym=it_802725D4=0x802725D4 --defsym=it_80272860=0x80272860 --defsym=it_802728C8=0x802728C8
          --defsym=it_80272C08=0x80272C08 --defsym=itColl_BounceOffVictim=0x80272DB0
          --defsym=it_80273030=0x80273030 --defsym=itColl_BounceOffShield=0x80273078
          --defsym=it_8027429C=0x8027429C --defsym=it_80274ED8=0x80274ED8 --defsym=it_802750F8=0x802750F8
          --defsym=it_80275158=0x80275158 --defsym=it_80275444=0x80275444 --defsym=it_802756D0=0x802756D0
          --defsym=it_80276FC4=0x80276FC4 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580)
