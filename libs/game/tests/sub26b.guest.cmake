# Guest code of the fighter common helpers' second lockstep tests: functions
# written from their steps at their guest addresses, with logging stand-ins of
# their callees.
korv_guest_code(TARGET game_test_support NAME sub26b_physics_routines SOURCES sub26b_physics_routines.s BASE 0x80084E1C
  LDFLAGS --defsym=ftCommon_CheckFallFast=0x8007D528 --defsym=ftCommon_FallFast=0x8007D4E4
  --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_AccelToVelClamped=0x8007D140
  --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
  --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=cosf=0x80326240
  --defsym=sinf=0x803263D4)
korv_guest_code(TARGET game_test_support NAME sub26b_physics_callees SOURCES sub26b_physics_callees.s BASE 0x8007C930)
korv_guest_code(TARGET game_test_support NAME sub26b_trig_callees SOURCES sub26b_trig_callees.s BASE 0x80326240)
korv_guest_code(TARGET game_test_support NAME sub26b_bone_follow SOURCES sub26b_bone_follow.s BASE 0x8007E3EC
  LDFLAGS --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
korv_guest_code(TARGET game_test_support NAME sub26b_bone_index_stand_in SOURCES sub26b_bone_index_stand_in.s BASE 0x8007500C)
korv_guest_code(TARGET game_test_support NAME sub26b_assert_stand_in SOURCES sub26b_assert_stand_in.s BASE 0x80388220)
korv_guest_code(TARGET game_test_support NAME sub26b_mtx_dirty_stand_in SOURCES sub26b_mtx_dirty_stand_in.s BASE 0x803732E8)
