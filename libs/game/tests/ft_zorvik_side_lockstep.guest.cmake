# Guest code of Zorvik's side special lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_zorvik_side_lockstep SOURCES ft_zorvik_side_lockstep.s
  BASE 0x80124C90
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC --defsym=ft_80082708=0x80082708
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftCommon_8007DB24=0x8007DB24 --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=__cvt_fp2unsigned=0x803228C0
    --defsym=ftColl_8007ABD0=0x8007ABD0)
