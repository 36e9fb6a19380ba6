# Guest code of Umvari's base-unit lockstep test, written from the steps of
# its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_umvari_base_lockstep
  SOURCES ft_umvari_base_lockstep.s BASE 0x8012B8A4
  LDFLAGS --defsym=ftUv_Init_8012B804=0x8012B804 --defsym=itIsHeavy=0x8026B2B4
  --defsym=ftAnim_80070CC4=0x80070CC4 --defsym=ftAnim_80070FB4=0x80070FB4)
