# Guest code of the race-track launch-control lockstep test, written from
# its steps with its calls at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_launch_lockstep SOURCES stage_tremlow_launch_lockstep.s
  BASE 0x801ECB50
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=grTremlow_801EE398=0x801EE398)
