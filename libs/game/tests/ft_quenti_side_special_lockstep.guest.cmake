# Guest code of Quenti's side special lockstep test, written from the steps
# of its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quenti_side_special_lockstep
  SOURCES ft_quenti_side_special_lockstep.s BASE 0x800E9F6C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftQn_SpecialAirS_AirToGround=0x800EA700
  --defsym=ftCliffCommon_80081298=0x80081298 --defsym=ftCommon_Fall=0x8007D494
  --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ftPartGetRotX=0x80075E78)
