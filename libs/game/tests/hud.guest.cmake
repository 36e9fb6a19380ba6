# Guest code of the HUD lockstep tests: the damage panels' shake of the four glyphs
# and the flying digits of the death animation, written from their steps at
# their guest addresses (constants read from a pool the test writes at
# 0x80B80000).
korv_guest_code(TARGET game_test_support NAME hud_panel_float SOURCES hud_panel_float.s BASE 0x802F4910
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
# The number counter's digits, for the order of its frame-request sites.
korv_guest_code(TARGET game_test_support NAME hud_stock_counter SOURCES hud_stock_counter.s BASE 0x802FA2D0
  LDFLAGS --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928)
# The match clock's digits, for the order of its digit and flag sites.
korv_guest_code(TARGET game_test_support NAME hud_timer_digits SOURCES hud_timer_digits.s BASE 0x802F3AE8
  LDFLAGS --defsym=gm_GetStartVantorRules=0x8016AE50 --defsym=TUL_AObjReqAnim=0x8036410C
          --defsym=TUL_AObjSetRate=0x8036530C --defsym=TUL_JObjGetFlags=0x80371CE8
          --defsym=TUL_JObjSetFlags=0x80371D00 --defsym=TUL_JObjClearFlags=0x80371F00)
