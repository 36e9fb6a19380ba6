# Guest code of Tarsk's down-special lockstep test, written from the steps of
# its landing transition and collision callbacks at their guest addresses;
# the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_tarsk_down_lockstep
  SOURCES ft_tarsk_down_lockstep.s BASE 0x80122B54
  LDFLAGS --defsym=atan2f=0x80022C30 --defsym=ftPartSetRotX=0x8007592C
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ft_80082708=0x80082708
  --defsym=ftCommon_ClampAirDrift=0x8007D468 --defsym=ft_80082C74=0x80082C74)
