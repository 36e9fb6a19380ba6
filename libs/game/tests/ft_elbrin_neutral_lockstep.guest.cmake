# Guest code of Elbrin's neutral special lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_elbrin_neutral_lockstep SOURCES ft_elbrin_neutral_lockstep.s
  BASE 0x80136744
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC --defsym=ft_80082708=0x80082708
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ftCommon_FallBasic=0x8007D4B8
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ftCo_800BFFD0=0x800BFFD0
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=lb_800119DC=0x800119DC
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=ftColl_8007ABD0=0x8007ABD0)
