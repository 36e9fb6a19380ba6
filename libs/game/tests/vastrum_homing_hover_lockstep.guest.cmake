# Guest code of the first boss's homing lockstep test: the hover's homing physics
# written from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME vastrum_homing_hover_lockstep SOURCES vastrum_homing_hover_lockstep.s
  BASE 0x8015442C
  LDFLAGS --defsym=ft_80085134=0x80085134 --defsym=ftBossLib_8015C208=0x8015C208 --defsym=lbVector_Diff=0x8000D4F8
          --defsym=lbVector_Normalize=0x8000D2EC)
