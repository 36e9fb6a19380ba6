# Guest code of the parasol's lockstep tests, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_parasol_steps SOURCES ft_parasol_steps.s BASE 0x800CEE70
  LDFLAGS --defsym=ftGetParasolStatus=0x8007E994 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_Fall=0x8007D494
  --defsym=ftCommon_CalcSelfAccel_AccelToVelClamped=0x8007D140 --defsym=ftCo_SpecialAir_CheckInput=0x8009665C
  --defsym=ftCo_80095328=0x80095328 --defsym=ftCo_800C3B10=0x800C3B10 --defsym=ftCo_80099A58=0x80099A58
  --defsym=ftCo_AttackAir_CheckItemThrowInput=0x8008CD68 --defsym=ft_80087988=0x80087988
  --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_800CB870=0x800CB870 --defsym=ftCommon_ClampAirDrift=0x8007D468
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_800968C8=0x800968C8)
