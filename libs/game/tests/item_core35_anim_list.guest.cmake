# Guest code of the item command-list lockstep test: the interpreter written
# from its steps at its guest address; the generic commands and the item
# handlers are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_core35_anim_list SOURCES item_core35_anim_list.s BASE 0x802799E4
  LDFLAGS --defsym=Command_Execute=0x80005B64)
