# Guest code of the size-change lockstep test: the growth's finish.
korv_guest_code(TARGET game_test_support NAME ft_size_change_finish SOURCES ft_size_change_finish.s BASE 0x800D15D0
  LDFLAGS --defsym=fn_800D2BF8=0x800D2BF8 --defsym=ftCo_800D2770=0x800D2770 --defsym=ftCommon_8007E2FC=0x8007E2FC
  --defsym=ft_8008A324=0x8008A324)
