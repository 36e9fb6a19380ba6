# Guest code of Jaskel's lockstep tests, written from the functions' steps at
# their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_jaskel_lockstep SOURCES ft_jaskel_lockstep.s
  BASE 0x801422E8
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ft_80082708=0x80082708
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=ftCo_Wait_IASA=0x8008A4D4 --defsym=ftCo_Fall_IASA_Inner=0x800CCAAC --defsym=it_802C01AC=0x802C01AC
    --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084DB0=0x80084DB0
    --defsym=ftParts_80074A4C=0x80074A4C --defsym=it_8026B3F8=0x8026B3F8 --defsym=itIsHeavy=0x8026B2B4
    --defsym=ftAnim_80070CC4=0x80070CC4 --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftCommon_8007DB24=0x8007DB24
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94
    --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=TUL_Randi=0x80380580
    --defsym=ftColl_8007ABD0=0x8007ABD0 --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=ft_80085154=0x80085154
    --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58 --defsym=ft_80084104=0x80084104
    --defsym=ft_800831CC=0x800831CC --defsym=ft_80083B68=0x80083B68 --defsym=ftCommon_UpdateFacing=0x8007D9FC
    --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftCo_80096900=0x80096900 --defsym=ft_80084FA8=0x80084FA8
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0 --defsym=ftCommon_CalcGroundAccel_AccelToLStickX=0x8007CADC
    --defsym=ftCommon_ClampFallSpeed=0x8007D4F4 --defsym=ftCommon_ClampSelfVelX=0x8007D440
    --defsym=ftCommon_Ascend=0x8007D508 --defsym=ftCommon_FallBasic=0x8007D4B8
    --defsym=ftCommon_CalcSelfAccel_DriftSimple_NoFriction=0x8007D3A8 --defsym=ft_800824A0=0x800824A0
    --defsym=ft_80082888=0x80082888 --defsym=atan2f=0x80022C30 --defsym=ftPartSetRotX=0x8007592C
    --defsym=ftCommon_ClampGroundVel=0x8007CC78
    --defsym=itGetHoldKind=0x8026B320 --defsym=ftAnim_80070C48=0x80070C48 --defsym=ftAnim_800704F0=0x800704F0
    --defsym=ft_80084EEC=0x80084EEC)
