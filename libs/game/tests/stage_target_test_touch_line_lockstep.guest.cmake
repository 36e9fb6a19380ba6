# Guest code of the touch-line lockstep test: the answers of grtpirrow,
# grtquenti and grtmorvath, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_target_test_touch_line_lockstep
  SOURCES stage_target_test_touch_line_lockstep.s
  BASE 0x80220ACC
  LDFLAGS --defsym=mpJointFromLine=0x80056B6C --defsym=mpLineGetKind=0x80054C6C)
