# Guest code of the additional-rules menu's value animation lockstep test,
# written from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME menu_more_rules_value_tick SOURCES menu_more_rules_value_tick.s
  BASE 0x80232660 LDFLAGS --defsym=mn_8022F298=0x8022F298 --defsym=mn_8022ED6C=0x8022ED6C)
