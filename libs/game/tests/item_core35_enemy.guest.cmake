# Guest code of the enemy unit lockstep tests: the walking velocity and the
# attack-attribute value written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME item_core35_enemy SOURCES item_core35_enemy.s BASE 0x8027C8D0)
