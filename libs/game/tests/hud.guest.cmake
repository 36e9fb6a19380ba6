# Guest code of the damage panels' lockstep test: the shake of the four glyphs
# and the flying digits of the death animation, written from their steps at
# their guest addresses (constants read from a pool the test writes at
# 0x80B80000).
korv_guest_code(TARGET game_test_support NAME hud_panel_float SOURCES hud_panel_float.s BASE 0x802F4910
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
