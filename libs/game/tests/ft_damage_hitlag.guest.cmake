# Guest code of the hit-lag handlers' lockstep tests.
korv_guest_code(TARGET game_test_support NAME ft_damage_hitlag SOURCES ft_damage_hitlag.s BASE 0x8008E4F0
  LDFLAGS --defsym=pl_800401F0=0x800401F0 --defsym=ftCo_800DF608=0x800DF608 --defsym=ftColl_8007B7A4=0x8007B7A4
  --defsym=ftCo_8008E5A4=0x8008E5A4 --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4)
