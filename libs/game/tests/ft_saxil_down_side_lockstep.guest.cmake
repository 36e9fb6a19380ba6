# Guest code of Saxil's down and side specials lockstep test, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME ft_saxil_down_side_lockstep
  SOURCES ft_saxil_down_side_lockstep.s BASE 0x80146198
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=itSaxilDisable_Logic67_Destroy=0x802C49E0
    --defsym=itSaxilDisable_Logic67_SpawnSaxilDisable=0x802C4A40 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_ClampAirDrift=0x8007D468
    --defsym=ft_8008403C=0x8008403C --defsym=ft_80082C74=0x80082C74 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftCommon_8007E2FC=0x8007E2FC
    --defsym=ftCommon_8007E2D0=0x8007E2D0 --defsym=ftCo_800DE2A8=0x800DE2A8 --defsym=ftCo_80090780=0x80090780
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC --defsym=ftColl_8007AEF8=0x8007AEF8
    --defsym=ftColl_CreateReflectHit=0x8007B23C)
