# Guest code of the second boss's reappearing lockstep test: its entry written
# from its steps at its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME skarrum_reappear_scale_lockstep
  SOURCES skarrum_reappear_scale_lockstep.s
  BASE 0x80159AA4
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
          --defsym=ftBossLib_8015C208=0x8015C208 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
