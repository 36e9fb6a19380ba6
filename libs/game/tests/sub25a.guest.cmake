# Guest code of the fighter animation lockstep tests: functions written from
# their steps at their guest addresses, with stand-ins of their callees.
korv_guest_code(TARGET game_test_support NAME sub25a_rate_frames SOURCES sub25a_rate_frames.s BASE 0x8006F0FC
  LDFLAGS --defsym=TUL_ForeachAnim=0x80364C08 --defsym=TUL_AObjSetRate=0x8036530C
  --defsym=lbGetJObjCurrFrame=0x8000BDB4 --defsym=lbGetJObjEndFrame=0x8000BE40)
korv_guest_code(TARGET game_test_support NAME sub25a_rate_frames_callees SOURCES sub25a_rate_frames_callees.s BASE 0x8000B074)
korv_guest_code(TARGET game_test_support NAME sub25a_foreach_anim SOURCES sub25a_foreach_anim.s BASE 0x80364C08)
korv_guest_code(TARGET game_test_support NAME sub25a_slot_blend SOURCES sub25a_slot_blend.s BASE 0x800707B0
  LDFLAGS --defsym=lb_8000C490=0x8000C490 --defsym=lbCopyJObjSRT=0x8000C7BC)
korv_guest_code(TARGET game_test_support NAME sub25a_joint_blend_callees SOURCES sub25a_joint_blend_callees.s BASE 0x8000C490)
