# Guest code of Rovard's special lockstep tests, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_rovard_moves_lockstep SOURCES ft_rovard_moves_lockstep.s
  BASE 0x800E2888
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftLib_GetKind=0x800872A4
    --defsym=lb_800119DC=0x800119DC --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240
    --defsym=ftCommon_8007DB24=0x8007DB24 --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_80084FA8=0x80084FA8
    --defsym=ft_80084EEC=0x80084EEC --defsym=ft_80084DB0=0x80084DB0 --defsym=itGetKind=0x8026B300
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftCo_80096900=0x80096900
    --defsym=ft_80085134=0x80085134 --defsym=ft_80084104=0x80084104 --defsym=ft_80082708=0x80082708
    --defsym=efLib_DestroyAll=0x8005B880 --defsym=ftCommon_ClampAirDrift=0x8007D468
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=efAsync_Spawn=0x800676F0 --defsym=ftPartSetRotZ=0x80075CB4
    --defsym=ftCommon_8007E5AC=0x8007E5AC --defsym=ft_80085088=0x80085088 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=__cvt_fp2unsigned=0x803228C0
    --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftPartSetRotY=0x80075AF0
    --defsym=ftCommon_CalcSelfAccel_DeaccelQuick=0x8007D050
    --defsym=ftCommon_CalcSelfAccel_DriftSimple_NoFriction=0x8007D3A8 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftParts_80074A4C=0x80074A4C --defsym=itIsHeavy=0x8026B2B4 --defsym=itGetHoldKind=0x8026B320
    --defsym=ftAnim_80070FB4=0x80070FB4 --defsym=ftAnim_80070C48=0x80070C48 --defsym=ftAnim_80070CC4=0x80070CC4
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ft_800827A0=0x800827A0 --defsym=ftCommon_ClampAirDrift=0x8007D468
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0 --defsym=ftCommon_8007D92C=0x8007D92C
    --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ft_80084F3C=0x80084F3C
    --defsym=ftCo_AirCatchHit_Coll=0x80082B78 --defsym=ftCommon_8007E2D0=0x8007E2D0
    --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCliffCommon_80081370=0x80081370 --defsym=ft_80083B68=0x80083B68 --defsym=ftCommon_8007E2F4=0x8007E2F4
    --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCo_800DB368=0x800DB368 --defsym=ftCo_800DE2A8=0x800DE2A8
    --defsym=ftCo_800DE7C0=0x800DE7C0)
