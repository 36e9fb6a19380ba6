# Guest code of the kind base-unit hooks' lockstep test, written from the
# steps of the functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_kind_base_hooks_lockstep
  SOURCES ft_kind_base_hooks_lockstep.s BASE 0x80148E34
  LDFLAGS --defsym=itIsHeavy=0x8026B2B4 --defsym=ftAnim_80070CC4=0x80070CC4
  --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftParts_80074A4C=0x80074A4C
  --defsym=ftColl_8007B1B8=0x8007B1B8)
