# Guest code of the object-collision tests: functions written from their
# steps at their guest addresses, their ranges filled up with blr.
korv_guest_code(TARGET game_test_support NAME sub21_ecb_angle SOURCES sub21_ecb_angle.s BASE 0x800436E4
  LDFLAGS --defsym=OSReport=0x803456A8)
korv_guest_code(TARGET game_test_support NAME sub21_stepper_calls SOURCES sub21_stepper_calls.s BASE 0x80043754
  LDFLAGS --defsym=lbVector_Diff=0x8000D4F8 --defsym=mpCollInterpolateECB=0x80042DB0
  --defsym=lbVector_Add=0x8000D46C --defsym=mpCollCheckBounding=0x80041DD0 --defsym=mpUncheckBounding=0x80058AA0)
