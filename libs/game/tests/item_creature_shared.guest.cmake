# Guest code of the lockstep test of the creatures' shared shapes that the
# creature units of other subsystems register: each shape written from its
# steps at member addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_creature_shared SOURCES item_creature_shared.s BASE 0x802C2380
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=Item_80268D34=0x80268D34 --defsym=it_8026BDB4=0x8026BDB4
          --defsym=it_80272860=0x80272860 --defsym=it_80272C6C=0x80272C6C --defsym=it_80273454=0x80273454
          --defsym=it_80273670=0x80273670 --defsym=it_802762BC=0x802762BC --defsym=it_8027A09C=0x8027A09C)
