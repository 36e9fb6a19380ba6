# Guest code of the object-collision tests: functions written from their
# steps at their guest addresses, their ranges filled up with blr.
korv_guest_code(TARGET game_tests NAME sub21_ecb_angle SOURCES sub21_ecb_angle.s BASE 0x800436E4
  LDFLAGS --defsym=OSReport=0x803456A8)
