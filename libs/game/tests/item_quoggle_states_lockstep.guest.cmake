# Guest code of the Quoggle's lockstep tests, written from its steps at its
# guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_quoggle_states SOURCES item_quoggle_states_lockstep.s
  BASE 0x802E4A44
  LDFLAGS --defsym=it_8027B730=0x8027B730 --defsym=it_8026B684=0x8026B684 --defsym=mpCollSetFacingDir=0x800436D8
          --defsym=it_8027C56C=0x8027C56C --defsym=it_8027542C=0x8027542C --defsym=it_80275270=0x80275270
          --defsym=it_8027CBFC=0x8027CBFC --defsym=it_8027C9D8=0x8027C9D8 --defsym=it_802756D0=0x802756D0
          --defsym=it_80275474=0x80275474 --defsym=it_8027CE44=0x8027CE44 --defsym=Camera_RequestQuake=0x80030E44
          --defsym=TUL_Randf=0x80380528 --defsym=it_8027CAD8=0x8027CAD8 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_8027C8D0=0x8027C8D0 --defsym=it_8027C0A8=0x8027C0A8 --defsym=it_8027B798=0x8027B798
          --defsym=it_802762BC=0x802762BC --defsym=it_802762B0=0x802762B0 --defsym=it_80272C6C=0x80272C6C
          --defsym=it_8026E414=0x8026E414 --defsym=it_8026D62C=0x8026D62C --defsym=it_8027C794=0x8027C794
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802E8ADC=0x802E8ADC --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026DA70=0x8026DA70 --defsym=it_802763E0=0x802763E0
          --defsym=it_8026D5CC=0x8026D5CC --defsym=ftLib_FindNearestOpponent=0x8008627C
          --defsym=ftLib_GetPos=0x80086644 --defsym=it_8027CBA4=0x8027CBA4 --defsym=it_8027CB3C=0x8027CB3C
          --defsym=it_8027B964=0x8027B964 --defsym=it_8027BA54=0x8027BA54
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_802E4DB4=0x802E4DB4
          --defsym=it_802E4E6C=0x802E4E6C --defsym=it_802E57D4=0x802E57D4 --defsym=it_802E58A0=0x802E58A0
          --defsym=it_802E52E0=0x802E52E0 --defsym=it_802E503C=0x802E503C --defsym=it_802E53C8=0x802E53C8
          --defsym=it_802E5944=0x802E5944 --defsym=it_802E595C=0x802E595C --defsym=it_80272860=0x80272860
          --defsym=it_8027C824=0x8027C824 --defsym=it_8027C79C=0x8027C79C --defsym=it_8026B894=0x8026B894)
