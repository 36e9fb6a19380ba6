# Guest code of Wevra's flight lockstep test, written from the steps of its
# physics callback at its guest address; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_wevra_flight_lockstep
  SOURCES ft_wevra_flight_lockstep.s BASE 0x8012350C
  LDFLAGS --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DriftSimple=0x8007D344
  --defsym=ftCommon_CalcSelfAccel_DeaccelAir=0x8007CEF4)
