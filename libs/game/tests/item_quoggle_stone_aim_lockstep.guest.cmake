# Guest code of the Quoggle stone's lockstep tests, written from its steps at
# its guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_quoggle_stone_aim SOURCES item_quoggle_stone_aim_lockstep.s
  BASE 0x802E878C
  LDFLAGS --defsym=it_80275474=0x80275474 --defsym=Item_80268E5C=0x80268E5C --defsym=it_80272860=0x80272860
          --defsym=it_8026DAA8=0x8026DAA8 --defsym=it_8027781C=0x8027781C --defsym=it_802762B0=0x802762B0
          --defsym=it_802762BC=0x802762BC --defsym=Item_8026AE84=0x8026AE84
          --defsym=ftLib_FindNearestOpponent=0x8008627C --defsym=ftLib_GetCameraBonePos=0x800866DC
          --defsym=TUL_Randf=0x80380528 --defsym=it_80273030=0x80273030
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=it_8026DFB0=0x8026DFB0 --defsym=it_8026B894=0x8026B894)
