# Guest code of Quenti's down special lockstep test, written from the steps
# of its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quenti_down_special_lockstep
  SOURCES ft_quenti_down_special_lockstep.s BASE 0x800E85EC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftPartGetRotZ=0x80075F48 --defsym=ftPartSetRotY=0x80075AF0
  --defsym=ftQn_SpecialLwHit_Check=0x800E9564 --defsym=ftCo_800C97A8=0x800C97A8
  --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=lb_800119DC=0x800119DC)
