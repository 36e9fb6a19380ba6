# Guest code of Vimmel's kind callback lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vimmel_base_lockstep SOURCES ft_vimmel_base_lockstep.s
  BASE 0x80110094
  LDFLAGS --defsym=ftParts_80074A4C=0x80074A4C --defsym=it_8026B3F8=0x8026B3F8
    --defsym=ftVm_SpecialN_80111FBC=0x80111FBC --defsym=ftVm_SpecialS_CheckAndDestroyChain=0x80110E88
    --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=itIsHeavy=0x8026B2B4 --defsym=itGetHoldKind=0x8026B320
    --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftAnim_80070C48=0x80070C48 --defsym=ftAnim_80070CC4=0x80070CC4
    --defsym=ftAnim_800704F0=0x800704F0)
