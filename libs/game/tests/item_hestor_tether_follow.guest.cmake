# Guest code of the tether's follow-step lockstep test: the two follow steps
# written from their steps at their guest addresses; the segment collision
# step they call is a host stand-in.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_follow SOURCES item_hestor_tether_follow.s
  BASE 0x802A44CC LDFLAGS --defsym=it_802A40D0=0x802A40D0)
