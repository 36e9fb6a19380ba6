# Guest code of the barrel's countdown lockstep test: its resting, flying
# and slow-roll animation callbacks written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_barrel_countdown SOURCES item_barrel_countdown.s BASE 0x80287B28
  LDFLAGS --defsym=it_802787B4=0x802787B4 --defsym=it_802728C8=0x802728C8)
