# Guest code of the trophy viewer's distance lockstep test, written from its
# steps at its guest address.
korv_guest_code(TARGET game_test_support NAME ty_toy_distance_lockstep SOURCES ty_toy_distance_lockstep.s
  BASE 0x80309338)
