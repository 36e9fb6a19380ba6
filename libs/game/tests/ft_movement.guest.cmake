# Guest code of the movement-state lockstep tests: the run's and the turn
# while running's physics callbacks and the aerial landing's choice, written
# from their steps at their guest addresses.
korv_guest_code(TARGET game_tests NAME ft_movement_run_phys SOURCES ft_movement_run_phys.s BASE 0x800CA95C
  LDFLAGS --defsym=ftCommon_CalcGroundAccel_DashRun=0x8007C98C
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74)
korv_guest_code(TARGET game_tests NAME ft_movement_turnrun_phys SOURCES ft_movement_turnrun_phys.s BASE 0x800C9EFC
  LDFLAGS --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74)
korv_guest_code(TARGET game_tests NAME ft_movement_landing_air SOURCES ft_movement_landing_air.s BASE 0x8008D5FC
  LDFLAGS --defsym=ftCo_LandingAir_EnterWithMsidLag=0x8008D708 --defsym=ftCo_Landing_Enter_Basic=0x800D5BF8)
