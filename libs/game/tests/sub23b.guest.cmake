# Guest code of the player statistics tests: functions written from their
# blocks at their guest addresses, and their stand-in callees.
korv_guest_code(TARGET game_test_support NAME sub23b_pltrick SOURCES sub23b_pltrick.s BASE 0x80037B2C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=Player_GetActionStats=0x800361D4)
korv_guest_code(TARGET game_test_support NAME sub23b_standins SOURCES sub23b_standins.s BASE 0x800361D4)
korv_guest_code(TARGET game_test_support NAME sub23b_assert SOURCES sub23b_assert.s BASE 0x80388220)
