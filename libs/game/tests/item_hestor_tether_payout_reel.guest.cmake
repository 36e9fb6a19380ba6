# Guest code of the tether's pay-out and reel-in lockstep test: the steps
# written from their guest steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_payout_reel SOURCES item_hestor_tether_payout_reel.s
  BASE 0x802A5AE0
  LDFLAGS --defsym=it_802A40D0=0x802A40D0 --defsym=it_802A44CC=0x802A44CC --defsym=mpLib_80054ED8=0x80054ED8
          --defsym=mpGetSpeed=0x800567C0)
