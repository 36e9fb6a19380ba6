# Guest code of the shooting creature's lockstep test: its recoil, shot hook
# and shot, and the shot's set-up, state entry, life and growth written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_brumek_shots SOURCES item_brumek_shots.s BASE 0x802CA7FC
  LDFLAGS --defsym=it_80272860=0x80272860 --defsym=it_8026BB88=0x8026BB88 --defsym=Item_80268B18=0x80268B18
          --defsym=lbAudioAx_800263E8=0x800263E8 --defsym=it_80274740=0x80274740 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8027ADEC=0x8027ADEC --defsym=Item_80268E5C=0x80268E5C --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
