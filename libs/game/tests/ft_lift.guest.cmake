# Guest code of the lift lockstep tests, written from the steps at the
# functions' guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_lift_states SOURCES ft_lift_states.s BASE 0x80096D9C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftCo_80094EA4=0x80094EA4 --defsym=ft_80084F3C=0x80084F3C --defsym=Item_8026ABD8=0x8026ABD8
  --defsym=ftCo_80090780=0x80090780 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_8008403C=0x8008403C
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_80085088=0x80085088
  --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftPartGetRotZ=0x80075F48 --defsym=ftPartSetRotY=0x80075AF0
  --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
