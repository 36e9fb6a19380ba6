# Guest code of Brisko's down special lockstep test, written from the steps of
# its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_brisko_down_special_lockstep SOURCES ft_brisko_down_special_lockstep.s
  BASE 0x80119E90
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftPartGetRotZ=0x80075F48 --defsym=ftPartSetRotY=0x80075AF0
  --defsym=ftBk_SpecialLwHold_GroundOrAir=0x8011AB10 --defsym=ftBk_Init_GetAbsorbHeal=0x8011495C
  --defsym=Player_SetHPByIndex=0x80034418 --defsym=pl_80040B8C=0x80040B8C
  --defsym=ftColl_CreateAbsorbHit=0x8007B2C4)
