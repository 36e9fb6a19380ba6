# Guest code of the stage-core tests: functions written from their steps at
# their guest addresses, their ranges filled up with blr.
korv_guest_code(TARGET game_test_support NAME sub36_stage_params SOURCES sub36_stage_params.s BASE 0x80224A54)
korv_guest_code(TARGET game_test_support NAME sub36_dynamic_attr_query SOURCES sub36_dynamic_attr_query.s BASE 0x801CA284
  LDFLAGS --defsym=mpLinesConnected=0x80054F68)
korv_guest_code(TARGET game_test_support NAME sub36_lines_connected SOURCES sub36_lines_connected.s BASE 0x80054F68)
