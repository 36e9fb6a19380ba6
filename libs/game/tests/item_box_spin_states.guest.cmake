# Guest code of the box's spin lockstep test: the falling and carried
# physics written from their steps at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_box_spin_states SOURCES item_box_spin_states.s BASE 0x802865A0
  LDFLAGS --defsym=it_80272860=0x80272860 --defsym=__assert=0x80388220 --defsym=TUL_Randf=0x80380528
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
