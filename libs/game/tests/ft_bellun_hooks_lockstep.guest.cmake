# Guest code of Bellun's kind hook, neutral special and cape lockstep tests,
# written from the functions' steps at their guest addresses; the callees
# are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_bellun_hooks_lockstep SOURCES ft_bellun_hooks_lockstep.s
  BASE 0x800E08CC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftParts_80074A4C=0x80074A4C
    --defsym=it_8026B3F8=0x8026B3F8 --defsym=ftBl_SpecialS_RemoveCape=0x800E1368 --defsym=itIsHeavy=0x8026B2B4
    --defsym=itGetHoldKind=0x8026B320 --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftAnim_80070C48=0x80070C48
    --defsym=ftAnim_80070CC4=0x80070CC4 --defsym=ftAnim_800704F0=0x800704F0 --defsym=TUL_Randi=0x80380580
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Wait_IASA=0x8008A4D4 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80082708=0x80082708
    --defsym=itFerrundPill_Spawn=0x802C0510 --defsym=it_8029B6F8=0x8029B6F8 --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_Fall_IASA_Inner=0x800CCAAC --defsym=ft_80084DB0=0x80084DB0
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=it_802B2560=0x802B2560 --defsym=it_802B2674=0x802B2674 --defsym=it_802B26C0=0x802B26C0
    --defsym=it_802B26E0=0x802B26E0)
