# Guest code of Tarsk's rope lockstep test, written from the steps of its
# functions at their guest addresses; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_tarsk_rope_lockstep
  SOURCES ft_tarsk_rope_lockstep.s BASE 0x80120FE0
  LDFLAGS --defsym=it_802C3950=0x802C3950 --defsym=it_802C3810=0x802C3810
  --defsym=it_802C3864=0x802C3864 --defsym=it_802C2750=0x802C2750 --defsym=it_802C27D4=0x802C27D4
  --defsym=ft_8008A2BC=0x8008A2BC --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=sqrtf__Ff=0x8000D5BC
  --defsym=ftWv_Init_8012300C=0x8012300C --defsym=ftWv_Init_8012309C=0x8012309C
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_80096900=0x80096900
  --defsym=ftTk_SpecialHi_80122098=0x80122098 --defsym=ftTk_SpecialHi_801220D4=0x801220D4
  --defsym=ftTk_SpecialHi_80121DA0=0x80121DA0 --defsym=ftTk_SpecialHi_80121DD8=0x80121DD8
  --defsym=ftTk_SpecialHi_8012280C=0x8012280C)
