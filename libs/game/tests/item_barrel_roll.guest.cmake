# Guest code of the barrel roll lockstep test: the roll update written from
# its steps at its guest address, its singles in a table behind it.
korv_guest_code(TARGET game_test_support NAME item_barrel_roll SOURCES item_barrel_roll.s BASE 0x802874F0)
