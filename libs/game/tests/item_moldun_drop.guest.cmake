# Guest code of the leaping creature's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_moldun_drop SOURCES item_moldun_drop.s BASE 0x802C9D40
  LDFLAGS --defsym=Camera_RequestQuake=0x80030E44 --defsym=Camera_StopQuake=0x80031044
          --defsym=efSync_Spawn=0x8005FDDC --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Item_80268E5C=0x80268E5C
          --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B894=0x8026B894 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026E15C=0x8026E15C --defsym=it_80272860=0x80272860 --defsym=it_80272C6C=0x80272C6C
          --defsym=it_80273454=0x80273454 --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC
          --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220
          --defsym=it_802C9E8C=0x802C9E8C --defsym=it_802CA074=0x802CA074 --defsym=it_802CA324=0x802CA324
          --defsym=it_802CA3F4=0x802CA3F4)
