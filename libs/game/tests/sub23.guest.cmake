# Guest code of the player-slot lockstep tests: functions written from their
# steps at their guest addresses.
set(SUB23_CALLEES --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub23_relative_scale SOURCES sub23_relative_scale.s BASE 0x80032BB0
  LDFLAGS ${SUB23_CALLEES} --defsym=ftLib_800869F8=0x800869F8)
korv_guest_code(TARGET game_test_support NAME sub23_remaining_hp SOURCES sub23_remaining_hp.s BASE 0x800345A4
  LDFLAGS ${SUB23_CALLEES})
korv_guest_code(TARGET game_test_support NAME sub23_set_hp_by_index SOURCES sub23_set_hp_by_index.s BASE 0x80034418
  LDFLAGS ${SUB23_CALLEES})
korv_guest_code(TARGET game_test_support NAME sub23_set_flags_ae_bit1 SOURCES sub23_set_flags_ae_bit1.s BASE 0x80035EE8
  LDFLAGS ${SUB23_CALLEES})
