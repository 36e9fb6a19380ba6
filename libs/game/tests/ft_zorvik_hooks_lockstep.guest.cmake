# Guest code of Zorvik's kind hooks and neutral special lockstep tests,
# written from the functions' steps at their guest addresses; the callees
# are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_zorvik_hooks_lockstep SOURCES ft_zorvik_hooks_lockstep.s
  BASE 0x801243AC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftParts_80074A4C=0x80074A4C --defsym=ftParts_80074B0C=0x80074B0C --defsym=it_8026B3F8=0x8026B3F8
    --defsym=itIsHeavy=0x8026B2B4 --defsym=itGetHoldKind=0x8026B320 --defsym=ftAnim_80070FB4=0x80070FB4
    --defsym=ftAnim_80070C48=0x80070C48 --defsym=ftAnim_80070CC4=0x80070CC4 --defsym=ftAnim_800704F0=0x800704F0
    --defsym=itZorvikThunderJolt_Spawn=0x802B338C --defsym=ftLib_GetKind=0x800872A4 --defsym=ft_PlaySFX=0x80088148
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftCo_80096900=0x80096900 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084DB0=0x80084DB0
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC)
