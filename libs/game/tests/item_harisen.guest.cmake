# Guest code of the harisen's lockstep test: its scale steps, rest, fall
# steps, swing states, drop, dropped fall's collision and hit reactions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_harisen SOURCES item_harisen.s BASE 0x802927E8
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026849C=0x8026849C --defsym=it_8026B390=0x8026B390
          --defsym=it_8026DF34=0x8026DF34 --defsym=it_8026E15C=0x8026E15C --defsym=it_80272860=0x80272860
          --defsym=itColl_BounceOffVictim=0x80272DB0 --defsym=it_80272F7C=0x80272F7C
          --defsym=it_80274658=0x80274658)
