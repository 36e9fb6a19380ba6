# Guest code of Quessa's lockstep tests, written from the functions' steps at
# their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quessa_lockstep SOURCES ft_quessa_lockstep.s
  BASE 0x8011BAD8
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftQs_8011BB6C=0x8011BB6C --defsym=enterEndVorsh=0x8011CC74 --defsym=enterAirJump=0x8011C9E0
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802BD158=0x802BD158
    --defsym=TUL_Randi=0x80380580 --defsym=it_8026BB44=0x8026BB44 --defsym=it_8026B724=0x8026B724
    --defsym=ftCommon_8007E6DC=0x8007E6DC --defsym=it_802BDA64=0x802BDA64
    --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftPartSetRotY=0x80075AF0 --defsym=ft_80085154=0x80085154
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58
    --defsym=it_802BE214=0x802BE214 --defsym=ftCommon_CalcGroundAccel_AccelToVel=0x8007CA80
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=itGetKind=0x8026B300
    --defsym=it_802BE100=0x802BE100 --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94
    --defsym=ftCommon_FallBasic=0x8007D4B8 --defsym=ftColl_8007AEE0=0x8007AEE0
    --defsym=it_802BDC38=0x802BDC38)
