# Guest code of the Wembel's short-state lockstep tests, written from their
# steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_wembel_states SOURCES item_wembel_states_lockstep.s BASE 0x802D9DDC
  LDFLAGS --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_8026D5CC=0x8026D5CC --defsym=it_8027C0A8=0x8027C0A8
          --defsym=it_80275270=0x80275270 --defsym=Item_80268E5C=0x80268E5C --defsym=it_80272C6C=0x80272C6C
          --defsym=it_802756E0=0x802756E0 --defsym=it_8026E414=0x8026E414 --defsym=it_8027C794=0x8027C794
          --defsym=it_80273454=0x80273454 --defsym=it_802762B0=0x802762B0 --defsym=it_8027C8D0=0x8027C8D0
          --defsym=it_8026D564=0x8026D564 --defsym=it_8026E71C=0x8026E71C --defsym=it_80274ECC=0x80274ECC
          --defsym=it_8026DA08=0x8026DA08 --defsym=it_8026D6F4=0x8026D6F4 --defsym=Item_8026AE84=0x8026AE84
          --defsym=it_80274F28=0x80274F28 --defsym=it_80275258=0x80275258 --defsym=it_8027CBA4=0x8027CBA4
          --defsym=it_802762BC=0x802762BC --defsym=it_80275D5C=0x80275D5C --defsym=it_8027C56C=0x8027C56C
          --defsym=it_8027CB3C=0x8027CB3C --defsym=it_80272860=0x80272860 --defsym=it_8027C824=0x8027C824
          --defsym=it_8027B964=0x8027B964 --defsym=it_8027C79C=0x8027C79C --defsym=it_8027BA54=0x8027BA54
          --defsym=it_2725_Logic9_Destroyed=0x8027C8B0 --defsym=it_802D9A2C=0x802D9A2C
          --defsym=it_802DB074=0x802DB074 --defsym=it_802DBAF0=0x802DBAF0 --defsym=it_802DA8D8=0x802DA8D8
          --defsym=it_802DAA10=0x802DAA10 --defsym=ftCo_800C78B0=0x800C78B0)
