# Guest code of Tarsk's side-special lockstep test, written from the steps of
# its attached-effect helper and collision callbacks at their guest
# addresses; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_tarsk_side_lockstep
  SOURCES ft_tarsk_side_lockstep.s BASE 0x8011F720
  LDFLAGS --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
  --defsym=atan2f=0x80022C30 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=ft_800824A0=0x800824A0 --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_ClampGroundVel=0x8007CC78
  --defsym=ftPartSetRotX=0x8007592C --defsym=ft_80082888=0x80082888 --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=ftCommon_ClampSelfVelX=0x8007D440)
