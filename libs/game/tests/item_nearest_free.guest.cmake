# Guest code of the nearest-free-item lockstep test, written from its steps
# at its guest address.
korv_guest_code(TARGET game_test_support NAME item_nearest_free SOURCES item_nearest_free.s BASE 0x8026C258)
