# Guest code of Saxil's up special lockstep test: the effect callbacks, the
# start, travel and end states' entries and callbacks, written from their
# steps.
korv_guest_code(TARGET game_test_support NAME ft_saxil_up_lockstep
  SOURCES ft_saxil_up_lockstep.s BASE 0x801450A0
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=lb_8000B1CC=0x8000B1CC --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DeaccelAir=0x8007CEF4
    --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCo_8009A134=0x8009A134 --defsym=lbVector_AngleXY=0x8000D790 --defsym=ft_80082708=0x80082708
    --defsym=ft_800827A0=0x800827A0 --defsym=ftCommon_FallBasic=0x8007D4B8 --defsym=ftCommon_ClampSelfVelX=0x8007D440
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0 --defsym=ftCo_80096900=0x80096900
    --defsym=ftSx_SpecialHi_Enter=0x80145990 --defsym=ftSx_SpecialAirHi_Enter=0x80145B94
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74)
