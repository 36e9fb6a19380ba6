# Guest code of the model, animation and render helper tests: functions
# written from their steps at their guest addresses, the gaps blr words.
korv_guest_code(TARGET game_test_support NAME sub16_joint_blend SOURCES sub16_joint_blend.s BASE 0x8000B074)
korv_guest_code(TARGET game_test_support NAME sub16_spline SOURCES sub16_spline.s BASE 0x8000E9F0)
korv_guest_code(TARGET game_test_support NAME sub16_joint_aim SOURCES sub16_joint_aim.s BASE 0x80020AEC)
korv_guest_code(TARGET game_test_support NAME sub16_wind SOURCES sub16_wind.s BASE 0x80010188)
korv_guest_code(TARGET game_test_support NAME sub16_chain_setup SOURCES sub16_chain_setup.s BASE 0x8000FD48)
korv_guest_code(TARGET game_test_support NAME sub16_chain_solver SOURCES sub16_chain_solver.s BASE 0x8001044C)
