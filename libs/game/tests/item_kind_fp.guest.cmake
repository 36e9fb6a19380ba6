# Guest code of the item kinds' floating-point lockstep test: the draw, the
# speed limit and the slide speed law written from their steps at their
# guest addresses; the random draw is a host stand-in.
korv_guest_code(TARGET game_test_support NAME item_kind_fp SOURCES item_kind_fp.s BASE 0x8028A114
  LDFLAGS --defsym=TUL_Randi=0x80380580)
