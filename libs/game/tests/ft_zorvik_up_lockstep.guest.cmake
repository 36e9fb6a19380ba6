# Guest code of Zorvik's up special lockstep tests (entries, velocity hook,
# start states and switches, air-leg body step, ends of a leg, end states),
# written from the functions' steps at their guest addresses; the callees
# are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_zorvik_up_lockstep SOURCES ft_zorvik_up_lockstep.s
  BASE 0x80125D80
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=atan2f=0x80022C30 --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftPartSetRotX=0x8007592C
    --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftCommon_8007E2FC=0x8007E2FC
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftZv_SpecialHi_80126C0C=0x80126C0C
    --defsym=ftZv_SpecialHi_80126E1C=0x80126E1C --defsym=ft_80084F3C=0x80084F3C --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58 --defsym=ft_80082708=0x80082708
    --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=ftZv_SpecialHi_80127064=0x80127064
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_80096900=0x80096900
    --defsym=ftCommon_CalcSelfAccel_DeaccelAir=0x8007CEF4 --defsym=ftCommon_FallBasic=0x8007D4B8
    --defsym=ftCommon_ClampSelfVelX=0x8007D440 --defsym=ft_80082888=0x80082888 --defsym=ft_8008239C=0x8008239C
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0)
