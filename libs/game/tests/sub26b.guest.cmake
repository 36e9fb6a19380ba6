# Guest code of the fighter common helpers' second lockstep tests: functions
# written from their steps at their guest addresses, with logging stand-ins of
# their callees.
korv_guest_code(TARGET game_tests NAME sub26b_physics_routines SOURCES sub26b_physics_routines.s BASE 0x80084E1C
  LDFLAGS --defsym=ftCommon_CheckFallFast=0x8007D528 --defsym=ftCommon_FallFast=0x8007D4E4
  --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_AccelToVelClamped=0x8007D140
  --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
  --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=cosf=0x80326240
  --defsym=sinf=0x803263D4)
korv_guest_code(TARGET game_tests NAME sub26b_physics_callees SOURCES sub26b_physics_callees.s BASE 0x8007C930)
korv_guest_code(TARGET game_tests NAME sub26b_trig_callees SOURCES sub26b_trig_callees.s BASE 0x80326240)
