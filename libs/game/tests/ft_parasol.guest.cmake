# Guest code of the parasol's lockstep tests: the opening check and the
# parasol physics written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_parasol_open SOURCES ft_parasol_open.s BASE 0x800CEE70
  LDFLAGS --defsym=ftGetParasolStatus=0x8007E994 --defsym=ft_800CEF08=0x800CEF08 --defsym=ftCommon_Fall=0x8007D494
  --defsym=ftCommon_CalcSelfAccel_AccelToVelClamped=0x8007D140)
