# Guest code of Elbrin's counter lockstep tests, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_elbrin_counter_lockstep SOURCES ft_elbrin_counter_lockstep.s
  BASE 0x801389CC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC --defsym=ftColl_8007AEE0=0x8007AEE0
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94
    --defsym=ft_800827A0=0x800827A0 --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftColl_8007B1B8=0x8007B1B8 --defsym=ftLib_GetKind=0x800872A4 --defsym=ftColl_8007ABD0=0x8007ABD0
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=lb_800119DC=0x800119DC
    --defsym=efSync_Spawn=0x8005FDDC)
