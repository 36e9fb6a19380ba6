# Guest code of the scattered coin's rescale lockstep test: the rescale
# written from its steps at its guest address, with its constants in a table
# of its own; the random draw is a host stand-in.
korv_guest_code(TARGET game_test_support NAME item_coin_rescale SOURCES item_coin_rescale.s BASE 0x802E61C4
  LDFLAGS --defsym=TUL_Randf=0x80380528)
