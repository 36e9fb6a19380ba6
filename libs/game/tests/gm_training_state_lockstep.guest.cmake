# Guest code of the training state's lockstep tests: the best of a kind, the
# kept statistics, the opponent count and the match start record, written from their steps.
korv_guest_code(TARGET game_test_support NAME gm_training_state_lockstep SOURCES gm_training_state_lockstep.s
  BASE 0x80188454
  LDFLAGS --defsym=gm_8016EDDC=0x8016EDDC --defsym=fn_8016EF98=0x8016EF98
          --defsym=pl_8004134C=0x8004134C --defsym=pl_80041300=0x80041300
          --defsym=Player_GetPlayerCharacter=0x80032330)
