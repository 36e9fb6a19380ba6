# Guest code of the multi-man common-rules lockstep test, written from its
# steps at its guest address.
korv_guest_code(TARGET game_test_support NAME gm_multiman_rules_lockstep SOURCES gm_multiman_rules_lockstep.s
  BASE 0x801B69C0)
