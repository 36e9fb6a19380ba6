# Guest code of the rules menu's value transition lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME menu_rules_transition SOURCES menu_rules_transition.s BASE 0x80230198
  LDFLAGS --defsym=mn_8022F298=0x8022F298 --defsym=mn_8022ED6C=0x8022ED6C)
