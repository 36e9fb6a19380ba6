# Guest code of the fighter pipeline tests: functions written from their
# steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME sub24_small_processes SOURCES sub24_small_processes.s BASE 0x8006ABA0)
