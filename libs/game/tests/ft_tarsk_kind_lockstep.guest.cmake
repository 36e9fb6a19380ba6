# Guest code of Tarsk's kind-unit lockstep test, written from the steps of
# its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_tarsk_kind_lockstep
  SOURCES ft_tarsk_kind_lockstep.s BASE 0x8011EE18
  LDFLAGS --defsym=itIsHeavy=0x8026B2B4 --defsym=ftAnim_80070CC4=0x80070CC4
  --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftParts_80074A4C=0x80074A4C
  --defsym=ftTk_SpecialHi_80122898=0x80122898 --defsym=ftTk_SpecialS_80121164=0x80121164
  --defsym=ftTk_SpecialS_8011F68C=0x8011F68C --defsym=it_802C17DC=0x802C17DC)
