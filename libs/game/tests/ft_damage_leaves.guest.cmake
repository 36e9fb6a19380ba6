# Guest code of the fighter damage lockstep tests: the unit's leaf functions
# written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_damage_leaves SOURCES ft_damage_leaves.s BASE 0x8008D8E8)
