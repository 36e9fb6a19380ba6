# Guest code of the scattered coin's burst entries lockstep test: the drop
# burst and the launched burst written from their steps at their guest
# addresses; the descriptor fill, the burst loop and the factor index are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_coin_burst_entries SOURCES item_coin_burst_entries.s BASE 0x802E5F00
  LDFLAGS --defsym=it_802E614C=0x802E614C --defsym=it_802E609C=0x802E609C --defsym=gm_8016C6C0=0x8016C6C0)
