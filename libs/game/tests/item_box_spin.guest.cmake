# Guest code of the box spin lockstep test: the falling and carried physics
# written from their steps at their guest addresses, with the joint header's
# getter and setter inline; gravity, the draw, the assert and the dirty
# marking are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_box_spin SOURCES item_box_spin.s BASE 0x802865A0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randf=0x80380528
          --defsym=it_80272860=0x80272860)
