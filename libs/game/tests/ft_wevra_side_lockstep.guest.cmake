# Guest code of Wevra's side-special lockstep test, written from the steps of
# its physics and collision callbacks at their guest addresses; the callees
# are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_wevra_side_lockstep
  SOURCES ft_wevra_side_lockstep.s BASE 0x80123E60
  LDFLAGS --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=ftPartSetRotY=0x80075AF0
  --defsym=ftTk_SpecialS_8011F964=0x8011F964 --defsym=ftTk_SpecialS_8011F6FC=0x8011F6FC
  --defsym=ft_800824A0=0x800824A0 --defsym=ft_80082888=0x80082888 --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ft_800849EC=0x800849EC --defsym=ftPartGetRotX=0x80075E78 --defsym=ftPartSetRotX=0x8007592C)
