# Guest code of the fire-shooting item's lockstep test: every function the
# unit registers, written from its steps at its guest address; the callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_blazebud SOURCES item_blazebud.s BASE 0x80292D48
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_80268B18=0x80268B18 --defsym=Item_8026AE60=0x8026AE60
          --defsym=efLib_DestroyAll=0x8005B880 --defsym=efSync_Spawn=0x8005FDDC --defsym=it_802996D0=0x802996D0
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E15C=0x8026E15C --defsym=it_8026DF34=0x8026DF34
          --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_80272C6C=0x80272C6C --defsym=it_80274F10=0x80274F10
          --defsym=it_8026BE28=0x8026BE28 --defsym=itColl_BounceOffVictim=0x80272DB0 --defsym=it_80273030=0x80273030
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=it_8026B894=0x8026B894 --defsym=it_80292FF0=0x80292FF0)
