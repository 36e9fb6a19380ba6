# Guest code of Vimmel's up special lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vimmel_up_lockstep SOURCES ft_vimmel_up_lockstep.s
  BASE 0x80112ED8
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_Drift=0x8007D268
    --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftCo_8009A134=0x8009A134
    --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240
    --defsym=sinf=0x803263D4 --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ftColl_8007B62C=0x8007B62C
    --defsym=ftCommon_8007DA24=0x8007DA24 --defsym=ft_PlaySFX=0x80088148 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=it_802B1C60=0x802B1C60 --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ft_80082708=0x80082708
    --defsym=ft_800827A0=0x800827A0 --defsym=ftCommon_FallBasic=0x8007D4B8 --defsym=ftCommon_ClampSelfVelX=0x8007D440
    --defsym=ftCommon_CalcSelfAccel_DeaccelAir=0x8007CEF4 --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0
    --defsym=ftCo_80096900=0x80096900 --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC)
