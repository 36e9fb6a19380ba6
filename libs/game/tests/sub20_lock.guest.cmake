# Guest code of the joint-library lockstep tests: functions written from their
# steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME sub20_lock SOURCES sub20_lock.s BASE 0x80055E9C)
