# Guest code of the fighter common helpers' lockstep tests: functions written
# from their steps at their guest addresses, gaps filled with blr.
korv_guest_code(TARGET game_tests NAME sub26_ground_motion SOURCES sub26_ground_motion.s BASE 0x8007C930)
korv_guest_code(TARGET game_tests NAME sub26_hitlag SOURCES sub26_hitlag.s BASE 0x8007DA74)
