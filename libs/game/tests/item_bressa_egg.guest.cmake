# Guest code of the bressa egg's lockstep test: its spawn, state entries,
# collision steps, hit handler and shield bounce, written from their steps
# at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_bressa_egg SOURCES item_bressa_egg.s BASE 0x802EFA44
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027B5B0=0x8027B5B0 --defsym=mpCollSetFacingDir=0x800436D8
          --defsym=it_80279BBC=0x80279BBC --defsym=it_802756E0=0x802756E0 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026DAA8=0x8026DAA8 --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026BB44=0x8026BB44
          --defsym=it_80272C08=0x80272C08 --defsym=it_802756D0=0x802756D0 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026BD24=0x8026BD24 --defsym=it_8027518C=0x8027518C --defsym=efSync_Spawn=0x8005FDDC
          --defsym=Item_8026AE84=0x8026AE84 --defsym=TUL_Randi=0x80380580 --defsym=it_8026F3D4=0x8026F3D4
          --defsym=itColl_BounceOffShield=0x80273078)
