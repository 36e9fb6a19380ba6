# Guest code of the bressa creature's lockstep test: its functions with
# floating point, random draws, several sites of one callee or inlined
# sequences, written from their steps at their guest addresses; the callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_bressa SOURCES item_bressa.s BASE 0x802ECCDC
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027B5B0=0x8027B5B0 --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454 --defsym=TUL_Randi=0x80380580
          --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetMtxDirty=0x800C6AFC --defsym=it_802762BC=0x802762BC --defsym=it_80276100=0x80276100
          --defsym=it_802756D0=0x802756D0 --defsym=it_802756E0=0x802756E0 --defsym=it_8027BA54=0x8027BA54
          --defsym=it_8027B964=0x8027B964 --defsym=grBramwick2_801FD4CC=0x801FD4CC
          --defsym=grBramwick2_801FD448=0x801FD448 --defsym=it_802EFA44=0x802EFA44
          --defsym=it_8027B730=0x8027B730 --defsym=it_8027C794=0x8027C794
          --defsym=it_8027C79C=0x8027C79C --defsym=it_8026B894=0x8026B894)
