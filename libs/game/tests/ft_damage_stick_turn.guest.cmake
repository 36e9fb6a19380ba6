# Guest code of the lockstep tests of the knockback's turn toward the stick.
korv_guest_code(TARGET game_test_support NAME ft_damage_stick_turn SOURCES ft_damage_stick_turn.s BASE 0x8008E5A4
  LDFLAGS --defsym=PSVECCrossProduct=0x80342E58 --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240
  --defsym=sinf=0x803263D4)
