# Guest code of the pobbin's lockstep test: its placement, state entries,
# per-frame steps, sideways move, collision box, creation and stage report
# written from their steps at their guest addresses; their callees are host
# stand-ins or the unit's own ports.
korv_guest_code(TARGET game_test_support NAME item_pobbin_states SOURCES item_pobbin_states.s
  BASE 0x802EB5C8
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=Ground_801C0498=0x801C0498 --defsym=Item_80268E5C=0x80268E5C
          --defsym=it_8026D6F4=0x8026D6F4 --defsym=it_8026DAA8=0x8026DAA8 --defsym=it_8026E414=0x8026E414
          --defsym=it_80272C6C=0x80272C6C --defsym=it_8027542C=0x8027542C --defsym=it_802756D0=0x802756D0
          --defsym=it_802756E0=0x802756E0 --defsym=it_80275D5C=0x80275D5C --defsym=it_802762BC=0x802762BC
          --defsym=it_8027B5B0=0x8027B5B0 --defsym=it_8027B730=0x8027B730
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026D62C=0x8026D62C --defsym=Item_8026A8EC=0x8026A8EC
          --defsym=it_8026B894=0x8026B894 --defsym=it_80272860=0x80272860)
