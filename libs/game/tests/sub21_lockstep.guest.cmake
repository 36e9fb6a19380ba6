# Guest code of the object-collision lockstep tests: functions written from
# their steps at their guest addresses, their ranges filled up with blr.
korv_guest_code(TARGET game_test_support NAME sub21_ecb_sanitiser SOURCES sub21_ecb_sanitiser.s BASE 0x80042384)
korv_guest_code(TARGET game_test_support NAME sub21_collision_step SOURCES sub21_collision_step.s BASE 0x80041C8C)
korv_guest_code(TARGET game_test_support NAME sub22_squeeze SOURCES sub22_squeeze.s BASE 0x8004C864)
korv_guest_code(TARGET game_test_support NAME sub21_collision_end SOURCES sub21_collision_end.s BASE 0x80043268
  LDFLAGS --defsym=grDynamicAttr_801CA284=0x801CA284 --defsym=ftLib_IsFighter=0x80086960
  --defsym=ftLib_IsSubFighter=0x800874BC --defsym=ftLib_GetPlayerIndex=0x80086BE0 --defsym=itGetKind=0x8026B300
  --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub21_collision_end_attr SOURCES sub21_collision_end_attr.s BASE 0x801CA284)
