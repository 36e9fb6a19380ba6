# Guest code of the second boss's pursuit lockstep test: its rock-crush
# pursuit physics written from its steps at its guest address; the callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME skarrum_pursuit_lockstep SOURCES skarrum_pursuit_lockstep.s
  BASE 0x80157FC8
  LDFLAGS --defsym=ft_80085134=0x80085134 --defsym=ftBossLib_8015C208=0x8015C208
          --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Normalize=0x8000D2EC)
