# Guest code of the copying kind's lockstep test, written from the steps of
# its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_puvel_lockstep
  SOURCES ft_puvel_lockstep.s BASE 0x800EE818
  LDFLAGS --defsym=ftCo_800BFFD0=0x800BFFD0)
