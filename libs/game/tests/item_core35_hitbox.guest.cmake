# Guest code of the item hitbox lockstep test: the strongest-damage query
# written from its steps at its guest address.
korv_guest_code(TARGET game_test_support NAME item_core35_hitbox SOURCES item_core35_hitbox.s BASE 0x802758D4)
