# Guest code of the sliding shell's spin lockstep test: the three collision
# callbacks with the spin step, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_sliding_shell_spin SOURCES item_sliding_shell_spin.s BASE 0x8028BEF4
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_8026D62C=0x8026D62C
  --defsym=it_80276CB8=0x80276CB8 --defsym=it_8027770C=0x8027770C --defsym=it_80272980=0x80272980
  --defsym=it_8026E8C4=0x8026E8C4)
