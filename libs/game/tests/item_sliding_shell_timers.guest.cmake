# Guest code of the sliding shell's counters lockstep test: its trail,
# hit-timer, touch-delay and slide frames written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_sliding_shell_timers SOURCES item_sliding_shell_timers.s
  BASE 0x8028B8D8
  LDFLAGS --defsym=efAsync_Spawn=0x800676F0 --defsym=it_8026B390=0x8026B390 --defsym=it_802725D4=0x802725D4
          --defsym=it_80274CAC=0x80274CAC --defsym=it_80275444=0x80275444 --defsym=it_802754D4=0x802754D4
          --defsym=it_802756E0=0x802756E0 --defsym=it_8027572C=0x8027572C)
