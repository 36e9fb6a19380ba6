# Guest code of the tether's chain layout lockstep test: the layout written
# from its steps at its guest address; the pull it calls is a host stand-in.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_layout SOURCES item_hestor_tether_layout.s
  BASE 0x802A6A78 LDFLAGS --defsym=it_802A49B0=0x802A49B0)
