# Guest code of the tether's payout and anchored-chain lockstep test: the two
# chain updates written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_payout_hang SOURCES item_hestor_tether_payout_hang.s
  BASE 0x802A5320
  LDFLAGS --defsym=it_802A40D0=0x802A40D0 --defsym=it_802A3E50=0x802A3E50 --defsym=it_802A44CC=0x802A44CC)
