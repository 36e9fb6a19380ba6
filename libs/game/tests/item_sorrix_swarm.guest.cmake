# Guest code of the swarm creature's lockstep test: the creature and its
# members written from their steps at their guest addresses; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_sorrix_swarm SOURCES item_sorrix_swarm.s BASE 0x802CE710
  LDFLAGS --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Rotate=0x8000DB00 --defsym=atan2f=0x80022C30
          --defsym=Camera_GetTransformInterest=0x800307AC --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
          --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Item_80268B18=0x80268B18
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB88=0x8026BB88 --defsym=it_80272860=0x80272860
          --defsym=it_80272980=0x80272980 --defsym=it_80273318=0x80273318 --defsym=it_80273454=0x80273454
          --defsym=it_80274740=0x80274740 --defsym=it_802762BC=0x802762BC --defsym=it_80279CDC=0x80279CDC
          --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C --defsym=it_8027A118=0x8027A118
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220 --defsym=it_802CE8D0=0x802CE8D0
          --defsym=it_802CEC24=0x802CEC24 --defsym=it_802CED54=0x802CED54 --defsym=it_802CF0D4=0x802CF0D4)
