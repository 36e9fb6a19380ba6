# Guest code of the screw ball's, metal box's and cloaking item's lockstep
# test: every function the three units register, written from its steps at
# its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_rest_kinds SOURCES item_rest_kinds.s BASE 0x80294AB0
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026E15C=0x8026E15C --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_8026DA08=0x8026DA08
          --defsym=it_8027236C=0x8027236C --defsym=it_8026B894=0x8026B894 --defsym=it_80272860=0x80272860
          --defsym=it_80276CB8=0x80276CB8 --defsym=it_80273030=0x80273030 --defsym=itColl_BounceOffVictim=0x80272DB0
          --defsym=ftLib_ApplyMetalBox=0x800871A8 --defsym=ftLib_IsSubFighter=0x800874BC
          --defsym=ftLib_GetPlayerIndex=0x80086BE0 --defsym=pl_8003E17C=0x8003E17C
          --defsym=it_80294AD0=0x80294AD0 --defsym=it_80295C68=0x80295C68)
