# Guest code of the red shell's spin lockstep test: the resting and released
# collision steps written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_red_shell_spin SOURCES item_red_shell_spin.s BASE 0x8028D6CC
  LDFLAGS --defsym=it_8026D62C=0x8026D62C --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_80276CB8=0x80276CB8
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
