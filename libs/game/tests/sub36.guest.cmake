# Guest code of the stage-core tests: functions written from their steps at
# their guest addresses, their ranges filled up with blr.
korv_guest_code(TARGET game_tests NAME sub36_stage_params SOURCES sub36_stage_params.s BASE 0x80224A54)
