# Guest code of the fighter common helpers' lockstep tests: functions written
# from their steps at their guest addresses, gaps filled with blr.
korv_guest_code(TARGET game_test_support NAME sub26_ground_motion SOURCES sub26_ground_motion.s BASE 0x8007C930)
korv_guest_code(TARGET game_test_support NAME sub26_hitlag SOURCES sub26_hitlag.s BASE 0x8007DA74)
korv_guest_code(TARGET game_test_support NAME sub26_walk_rate SOURCES sub26_walk_rate.s BASE 0x800DFDDC
  LDFLAGS --defsym=ft_GetGroundFrictionMultiplier=0x80084A40 --defsym=ftAnim_SetAnimRate=0x8006F190)
korv_guest_code(TARGET game_test_support NAME sub26_friction_stand_in SOURCES sub26_friction_stand_in.s BASE 0x80084A40)
korv_guest_code(TARGET game_test_support NAME sub26_anim_rate_stand_in SOURCES sub26_anim_rate_stand_in.s BASE 0x8006F190)
