# Guest code of the copier's charged attack lockstep test: the charge-effect
# callback, the entries and the callbacks of its eight states, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_elbrin_lockstep
  SOURCES ft_puvel_elbrin_lockstep.s BASE 0x8010B1F4
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_SetAccessory=0x8007E620
    --defsym=ftCommon_GetModelScale=0x8007F694 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=lb_8000C2F8=0x8000C2F8 --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ftCommon_FallBasic=0x8007D4B8
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ft_80082708=0x80082708
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC --defsym=__cvt_fp2unsigned=0x803228C0
    --defsym=ftColl_8007ABD0=0x8007ABD0 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730)
