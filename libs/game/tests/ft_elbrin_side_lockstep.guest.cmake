# Guest code of Elbrin's side special lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_elbrin_side_lockstep SOURCES ft_elbrin_side_lockstep.s
  BASE 0x8013741C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084FA8=0x80084FA8 --defsym=ft_80085204=0x80085204
    --defsym=ft_80081D0C=0x80081D0C --defsym=ft_800827A0=0x800827A0 --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ft_80089824=0x80089824
    --defsym=ft_800892A0=0x800892A0)
