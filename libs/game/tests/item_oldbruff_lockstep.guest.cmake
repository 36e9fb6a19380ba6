# Guest code of the OldBruff's lockstep tests, written from its steps at its
# guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_oldbruff SOURCES item_oldbruff_lockstep.s BASE 0x802D73D0
  LDFLAGS --defsym=it_8026B894=0x8026B894 --defsym=it_8027B730=0x8027B730 --defsym=it_8026B684=0x8026B684
          --defsym=it_8027542C=0x8027542C --defsym=it_80275270=0x80275270 --defsym=it_80274740=0x80274740
          --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_8027C0A8=0x8027C0A8 --defsym=it_802756E0=0x802756E0
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8027C794=0x8027C794 --defsym=it_80272C6C=0x80272C6C
          --defsym=it_802750E8=0x802750E8 --defsym=it_8027C8D0=0x8027C8D0 --defsym=it_80276308=0x80276308
          --defsym=it_80272860=0x80272860 --defsym=it_8026E414=0x8026E414 --defsym=it_80275474=0x80275474
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027CBA4=0x8027CBA4 --defsym=it_8027CB3C=0x8027CB3C
          --defsym=it_80274C88=0x80274C88 --defsym=it_8027C56C=0x8027C56C --defsym=it_8027C824=0x8027C824
          --defsym=it_8027CBFC=0x8027CBFC --defsym=it_8027C9D8=0x8027C9D8 --defsym=it_802756D0=0x802756D0
          --defsym=it_8027CE44=0x8027CE44 --defsym=Camera_RequestQuake=0x80030E44 --defsym=TUL_Randf=0x80380528
          --defsym=it_8027B798=0x8027B798 --defsym=it_802762BC=0x802762BC --defsym=it_802762B0=0x802762B0
          --defsym=Item_8026AE84=0x8026AE84 --defsym=ftLib_StartItemRumble=0x80086D40
          --defsym=it_8027CC88=0x8027CC88 --defsym=it_8026DFB0=0x8026DFB0 --defsym=it_8027B964=0x8027B964
          --defsym=it_8027C79C=0x8027C79C --defsym=it_8027BA54=0x8027BA54 --defsym=it_80274CAC=0x80274CAC)
