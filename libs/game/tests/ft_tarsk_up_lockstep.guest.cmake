# Guest code of Tarsk's up-special lockstep test, written from the steps of
# its turn-around and air follow physics at their guest addresses; the
# callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_tarsk_up_lockstep
  SOURCES ft_tarsk_up_lockstep.s BASE 0x801214D4
  LDFLAGS --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftPartSetRotY=0x80075AF0
  --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DriftSimple=0x8007D344
  --defsym=ftCommon_CalcSelfAccel_DeaccelAir=0x8007CEF4 --defsym=Player_GetEntityAtIndex=0x8003418C
  --defsym=lb_8000B1CC=0x8000B1CC)
