# Guest code of the fighter skeleton lockstep tests: functions written from
# their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_skeleton_part_lookups SOURCES ft_skeleton_part_lookups.s BASE 0x8007500C)
korv_guest_code(TARGET game_test_support NAME ft_skeleton_charge_scale SOURCES ft_skeleton_charge_scale.s BASE 0x800DEEB8)
