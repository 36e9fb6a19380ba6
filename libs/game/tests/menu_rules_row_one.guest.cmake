# Guest code of the rules menu's row 1 lockstep test, written from its steps
# at its guest addresses; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME menu_rules_row_one SOURCES menu_rules_row_one.s BASE 0x8022FB88
  LDFLAGS --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C)
