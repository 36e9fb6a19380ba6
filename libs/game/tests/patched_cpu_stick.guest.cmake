# The CPU stick-influence commands and the side-taunt entry, written from
# their steps, with the playback codes.
korv_guest_code(TARGET game_test_support NAME patched_cpu_stick SOURCES patched_cpu_stick.s BASE 0x800AC5A0
  LDFLAGS --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8)
korv_guest_code(TARGET game_test_support NAME patched_side_taunt SOURCES patched_side_taunt.s BASE 0x800DEBD0
  LDFLAGS --defsym=ftQs_Init_8011B93C=0x8011B93C --defsym=ftQr_Init_801395C8=0x801395C8
          --defsym=ftPv_SpecialN_800F5D04=0x800F5D04 --defsym=ftData_80085FD4=0x80085FD4
          --defsym=Fighter_ChangeMotionState=0x800693AC)
