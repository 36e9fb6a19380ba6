# Guest code of the race-track stage's line-test lockstep test, written from
# its steps at its guest address; the joint look-up is a host stand-in.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_line_lockstep SOURCES stage_tremlow_line_lockstep.s
  BASE 0x801EF844
  LDFLAGS --defsym=mpJointFromLine=0x80056B6C)
