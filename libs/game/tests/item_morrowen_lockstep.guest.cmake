# Guest code of the Morrowen's lockstep tests, written from their steps at
# their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_morrowen SOURCES item_morrowen_lockstep.s BASE 0x802E8BCC
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027B730=0x8027B730 --defsym=it_8026B684=0x8026B684
          --defsym=it_8027C56C=0x8027C56C --defsym=mpCollSetFacingDir=0x800436D8 --defsym=it_8027542C=0x8027542C
          --defsym=it_80275270=0x80275270 --defsym=it_80271590=0x80271590 --defsym=ftCo_800C7800=0x800C7800
          --defsym=it_8027CBFC=0x8027CBFC --defsym=it_8027C9D8=0x8027C9D8 --defsym=it_802756D0=0x802756D0
          --defsym=it_8027CE44=0x8027CE44 --defsym=Camera_RequestQuake=0x80030E44 --defsym=TUL_Randf=0x80380528
          --defsym=TUL_Randi=0x80380580 --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_8027C0F0=0x8027C0F0
          --defsym=it_8026D62C=0x8026D62C --defsym=it_8027C794=0x8027C794 --defsym=it_802756E0=0x802756E0
          --defsym=it_80272C6C=0x80272C6C --defsym=it_8026D8A4=0x8026D8A4 --defsym=it_80276308=0x80276308
          --defsym=it_80272860=0x80272860 --defsym=it_8026E414=0x8026E414 --defsym=it_8027B798=0x8027B798
          --defsym=it_802762BC=0x802762BC --defsym=it_802762B0=0x802762B0 --defsym=it_8026DB40=0x8026DB40
          --defsym=it_8027781C=0x8027781C --defsym=it_8026D82C=0x8026D82C --defsym=it_8027C8D0=0x8027C8D0
          --defsym=it_8027C0A8=0x8027C0A8 --defsym=it_8026D6F4=0x8026D6F4 --defsym=it_80272CC0=0x80272CC0
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_8027CBA4=0x8027CBA4
          --defsym=it_8027CB3C=0x8027CB3C --defsym=it_8027C824=0x8027C824 --defsym=it_8027B964=0x8027B964
          --defsym=it_8027C79C=0x8027C79C --defsym=it_8027BA54=0x8027BA54 --defsym=it_8026DFB0=0x8026DFB0
          --defsym=it_2725_Logic9_Destroyed=0x8027C8B0 --defsym=it_80275D5C=0x80275D5C
          --defsym=ftLib_FindNearestOpponent=0x8008627C --defsym=ftLib_GetPos=0x80086644
          --defsym=it_8027CA7C=0x8027CA7C --defsym=mpLib_80056C54=0x80056C54 --defsym=atan2f=0x80022C30
          --defsym=it_8027B5B0=0x8027B5B0 --defsym=TUL_JObjAnimAll=0x80370928 --defsym=it_8026BD54=0x8026BD54
          --defsym=it_80275258=0x80275258 --defsym=it_80274ECC=0x80274ECC --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026D564=0x8026D564 --defsym=it_80274FDC=0x80274FDC --defsym=it_80275070=0x80275070
          --defsym=ftLib_GetPartJObj=0x80086630 --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802759DC=0x802759DC
          --defsym=it_8026BD3C=0x8026BD3C)
