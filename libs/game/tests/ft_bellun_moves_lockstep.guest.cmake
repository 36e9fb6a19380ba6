# Guest code of Bellun's side, up and down special lockstep tests, written
# from the functions' steps at their guest addresses; the callees are the
# tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_bellun_moves_lockstep SOURCES ft_bellun_moves_lockstep.s
  BASE 0x800E1450
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=lb_800119DC=0x800119DC
    --defsym=ft_80084F3C=0x80084F3C --defsym=ftColl_CreateReflectHit=0x8007B23C
    --defsym=ftColl_8007AEF8=0x8007AEF8 --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_FallBasic=0x8007D4B8
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ft_80085154=0x80085154
    --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58 --defsym=ft_80084104=0x80084104
    --defsym=ft_800831CC=0x800831CC --defsym=ft_80083B68=0x80083B68 --defsym=ftCommon_UpdateFacing=0x8007D9FC
    --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftCommon_CalcGroundAccel_AccelToLStickX=0x8007CADC
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_ClampFallSpeed=0x8007D4F4
    --defsym=ftCommon_ClampSelfVelX=0x8007D440 --defsym=ftCommon_Ascend=0x8007D508
    --defsym=ftCommon_CalcSelfAccel_DriftSimple_NoFriction=0x8007D3A8 --defsym=ft_800824A0=0x800824A0
    --defsym=ft_80082888=0x80082888 --defsym=atan2f=0x80022C30 --defsym=ftPartSetRotX=0x8007592C
    --defsym=ftCommon_ClampGroundVel=0x8007CC78 --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ft_800827A0=0x800827A0 --defsym=ft_80081D0C=0x80081D0C --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
    --defsym=ft_80084FA8=0x80084FA8 --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0)
