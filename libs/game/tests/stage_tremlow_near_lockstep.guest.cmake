# Guest code of the race-track near-a-platform and highest-car lockstep
# test, written from their steps at their guest addresses; the callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_near_lockstep SOURCES stage_tremlow_near_lockstep.s
  BASE 0x801E8794
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=__assert=0x80388220)
