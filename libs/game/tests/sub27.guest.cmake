# Guest code of the hit-detection lockstep tests: functions written from their
# steps at their guest addresses, gaps filled with blr, and stand-ins for
# their callees.
korv_guest_code(TARGET game_test_support NAME sub27_knockback SOURCES sub27_knockback.s BASE 0x80079AB0
  LDFLAGS --defsym=Player_GetAttackRatio=0x800338F4 --defsym=Player_GetDefenseRatio=0x800339E0
          --defsym=gm_8016B248=0x8016B248)
korv_guest_code(TARGET game_test_support NAME sub27_ratio_stand_ins SOURCES sub27_ratio_stand_ins.s BASE 0x800338F4)
korv_guest_code(TARGET game_test_support NAME sub27_match_factor_stand_in SOURCES sub27_match_factor_stand_in.s BASE 0x8016B248)
korv_guest_code(TARGET game_test_support NAME sub27_push SOURCES sub27_push.s BASE 0x80076528)
