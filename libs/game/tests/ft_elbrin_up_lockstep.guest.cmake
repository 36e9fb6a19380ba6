# Guest code of Elbrin's up special lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_elbrin_up_lockstep SOURCES ft_elbrin_up_lockstep.s
  BASE 0x80138208
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_80096900=0x80096900
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0 --defsym=ftCommon_UpdateFacing=0x8007D9FC
    --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_DriftSimple=0x8007D344 --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58
    --defsym=ft_80085154=0x80085154 --defsym=ft_80084FA8=0x80084FA8 --defsym=ft_800831CC=0x800831CC
    --defsym=ft_80083B68=0x80083B68 --defsym=ft_80084104=0x80084104)
