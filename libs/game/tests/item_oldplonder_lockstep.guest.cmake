# Guest code of the oldplonder's lockstep test: every function of the kind
# in both of its units, written from its steps at its guest address; the
# item core's, the walking-enemy base's, the stage's and the freeze block's
# services are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_oldplonder_lockstep SOURCES item_oldplonder_lockstep.s
  BASE 0x802E2470
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_8027C0A8=0x8027C0A8
          --defsym=it_80272C6C=0x80272C6C --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E414=0x8026E414
          --defsym=it_8026E664=0x8026E664 --defsym=it_8026D8A4=0x8026D8A4 --defsym=mpCollSetFacingDir=0x800436D8
          --defsym=it_802756E0=0x802756E0 --defsym=it_8028EB88=0x8028EB88 --defsym=it_8028EC98=0x8028EC98
          --defsym=it_8028ECE0=0x8028ECE0 --defsym=it_8028ECF0=0x8028ECF0 --defsym=lbLang_IsSettingJP=0x8000ADB4
          --defsym=lbLang_IsSettingUS=0x8000ADD4 --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
          --defsym=it_802750E8=0x802750E8 --defsym=it_8027C8D0=0x8027C8D0 --defsym=it_8026BDB4=0x8026BDB4
          --defsym=it_8026BD9C=0x8026BD9C --defsym=it_80276308=0x80276308 --defsym=it_802762BC=0x802762BC
          --defsym=it_802762B0=0x802762B0 --defsym=it_8027B798=0x8027B798 --defsym=it_80272860=0x80272860
          --defsym=it_8027CBFC=0x8027CBFC --defsym=it_8027C9D8=0x8027C9D8 --defsym=it_802756D0=0x802756D0
          --defsym=it_80275474=0x80275474 --defsym=it_8027CE44=0x8027CE44 --defsym=Camera_RequestQuake=0x80030E44
          --defsym=it_8027B730=0x8027B730 --defsym=it_8026B684=0x8026B684 --defsym=it_8027C56C=0x8027C56C
          --defsym=it_8027542C=0x8027542C --defsym=it_80275270=0x80275270 --defsym=gm_8016AE80=0x8016AE80
          --defsym=it_8026D324=0x8026D324 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=sqrtf__Ff=0x8000D5BC
          --defsym=it_2725_Logic9_Destroyed=0x8027C8B0 --defsym=it_8027CBA4=0x8027CBA4 --defsym=it_8027CB3C=0x8027CB3C
          --defsym=it_8027B964=0x8027B964 --defsym=it_8027BA54=0x8027BA54
          --defsym=it_8027C824=0x8027C824 --defsym=it_8027C79C=0x8027C79C --defsym=it_8026B894=0x8026B894)
