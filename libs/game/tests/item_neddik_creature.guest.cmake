# Guest code of the hovering creature's lockstep test: every function of its
# unit written from its steps at its guest address; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_neddik_creature SOURCES item_neddik_creature.s BASE 0x802D42C4
  LDFLAGS --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_Diff=0x8000D4F8
          --defsym=lbAudioAx_800263E8=0x800263E8 --defsym=efSync_Spawn=0x8005FDDC
          --defsym=ftLib_FindLowestPercentOpponent=0x80086198 --defsym=ftLib_GetPos=0x80086644
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B894=0x8026B894 --defsym=it_8026BB88=0x8026BB88
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=it_80274740=0x80274740
          --defsym=it_80275158=0x80275158 --defsym=it_802762BC=0x802762BC --defsym=it_80279C48=0x80279C48
          --defsym=it_80279CDC=0x80279CDC --defsym=it_80279FF8=0x80279FF8 --defsym=it_8027A09C=0x8027A09C
          --defsym=it_8027A118=0x8027A118 --defsym=it_8027AE34=0x8027AE34 --defsym=it_8027AF50=0x8027AF50
          --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
