# Guest code of Tarsk's pull lockstep test, written from the steps of the
# function at its guest address; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_tarsk_pull_lockstep
  SOURCES ft_tarsk_pull_lockstep.s BASE 0x80120E68
  LDFLAGS --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=lbVector_Normalize=0x8000D2EC)
