# Guest code of Elbrin's kind unit lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_elbrin_kind_lockstep SOURCES ft_elbrin_kind_lockstep.s
  BASE 0x80136258
  LDFLAGS --defsym=ftParts_80074A4C=0x80074A4C --defsym=itIsHeavy=0x8026B2B4 --defsym=itGetHoldKind=0x8026B320
    --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftAnim_80070C48=0x80070C48 --defsym=ftAnim_80070CC4=0x80070CC4
    --defsym=ftAnim_800704F0=0x800704F0 --defsym=ftLib_GetKind=0x800872A4 --defsym=efSync_Spawn=0x8005FDDC)
