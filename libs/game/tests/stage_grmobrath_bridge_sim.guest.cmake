# Guest code of the jungle stage's rope bridge simulation lockstep test: the
# chain step, the bridge update and the swing update written from their
# steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grmobrath_bridge_sim SOURCES stage_grmobrath_bridge_sim.s
  BASE 0x801D6AFC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=tanf=0x803261BC
          --defsym=mpLib_80056758=0x80056758 --defsym=mpLib_80057424=0x80057424)
