# Guest code of the first boss kind's poke pursuit lockstep test: its
# physics callback written from its steps at its guest address; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vastrum_poke_pursuit SOURCES ft_vastrum_poke_pursuit.s BASE 0x80152A50
  LDFLAGS --defsym=ft_80085134=0x80085134 --defsym=ftBossLib_8015C208=0x8015C208 --defsym=lbVector_Diff=0x8000D4F8
  --defsym=lbVector_Normalize=0x8000D2EC)
