# Guest code of the tether's reel-in and hold lockstep test: the two chain
# updates written from their steps at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_reel_hold SOURCES item_hestor_tether_reel_hold.s
  BASE 0x802A5FE0
  LDFLAGS --defsym=it_802A44CC=0x802A44CC --defsym=it_802A49B0=0x802A49B0 --defsym=it_802A4758=0x802A4758
          --defsym=mpLib_80054ED8=0x80054ED8 --defsym=mpGetSpeed=0x800567C0)
