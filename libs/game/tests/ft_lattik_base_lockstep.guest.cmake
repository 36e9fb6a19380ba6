# Guest code of Lattik's base-unit lockstep test: the death and load hooks,
# written from their steps; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_lattik_base_lockstep
  SOURCES ft_lattik_base_lockstep.s BASE 0x8014A250
  LDFLAGS --defsym=ftParts_80074A4C=0x80074A4C --defsym=ftMaterial_800BFB4C=0x800BFB4C
    --defsym=it_8026B3F8=0x8026B3F8)
