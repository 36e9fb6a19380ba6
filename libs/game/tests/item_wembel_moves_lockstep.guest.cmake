# Guest code of the Wembel's movement lockstep tests, written from its steps
# at its guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_wembel_moves SOURCES item_wembel_moves_lockstep.s BASE 0x802D9B78
  LDFLAGS --defsym=it_8027B730=0x8027B730 --defsym=it_8026B684=0x8026B684 --defsym=it_8027C56C=0x8027C56C
          --defsym=it_8027542C=0x8027542C --defsym=it_80275270=0x80275270 --defsym=it_80271590=0x80271590
          --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=it_8027CBFC=0x8027CBFC
          --defsym=it_8027C9D8=0x8027C9D8 --defsym=it_802756D0=0x802756D0 --defsym=it_80275474=0x80275474
          --defsym=it_8027CE44=0x8027CE44 --defsym=Camera_RequestQuake=0x80030E44 --defsym=it_80273454=0x80273454
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027C8D0=0x8027C8D0 --defsym=it_8027C0A8=0x8027C0A8
          --defsym=it_8027C0CC=0x8027C0CC --defsym=it_8026D8A4=0x8026D8A4 --defsym=it_80276308=0x80276308
          --defsym=it_8027C794=0x8027C794 --defsym=ftLib_FindNearestOpponent=0x8008627C
          --defsym=ftLib_GetPos=0x80086644 --defsym=it_802762B0=0x802762B0 --defsym=it_802762BC=0x802762BC
          --defsym=it_80275D5C=0x80275D5C --defsym=it_80272860=0x80272860 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftCo_800C7C60=0x800C7C60
          --defsym=it_80275258=0x80275258 --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_8026D5CC=0x8026D5CC
          --defsym=it_802756E0=0x802756E0 --defsym=it_8027B5B0=0x8027B5B0 --defsym=it_802DBAF0=0x802DBAF0
          --defsym=it_802DC0AC=0x802DC0AC --defsym=it_802DC3DC=0x802DC3DC --defsym=it_802DC310=0x802DC310
          --defsym=it_802D9A2C=0x802D9A2C --defsym=it_802DB074=0x802DB074 --defsym=it_802DAE6C=0x802DAE6C
          --defsym=it_802DB398=0x802DB398 --defsym=it_802DB5F0=0x802DB5F0 --defsym=it_802DB74C=0x802DB74C)
