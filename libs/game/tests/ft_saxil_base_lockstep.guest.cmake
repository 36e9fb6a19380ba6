# Guest code of Saxil's base unit lockstep test, written from its steps.
korv_guest_code(TARGET game_test_support NAME ft_saxil_base_lockstep
  SOURCES ft_saxil_base_lockstep.s BASE 0x80144DFC
  LDFLAGS --defsym=ftParts_80074A4C=0x80074A4C --defsym=it_8026B3F8=0x8026B3F8
    --defsym=ftSx_SpecialLw_RemoveDisable=0x801461A8 --defsym=ftSx_SpecialN_OnTakeDamage=0x80146E30
    --defsym=ftSx_SpecialN_OnDeath=0x80146ED0 --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftAnim_800704F0=0x800704F0)
