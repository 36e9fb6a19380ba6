# Guest code of the wall and several-kind query lockstep tests: functions
# written from their steps at their guest addresses, the gaps blr words.
korv_guest_code(TARGET game_test_support NAME sub19_walls SOURCES sub19_walls.s BASE 0x800501CC)
