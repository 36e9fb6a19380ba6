# The tournament setup's row-2 handler, written from its steps at its guest
# address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_tou_setup_row_two_lockstep SOURCES gm_tou_setup_row_two_lockstep.s
  BASE 0x80193FCC
  LDFLAGS --defsym=fn_80190ABC=0x80190ABC --defsym=lbAudioAx_80024030=0x80024030 --defsym=fn_8018F808=0x8018F808
          --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8018EC7C=0x8018EC7C --defsym=fn_8018E618=0x8018E618
          --defsym=fn_80190480=0x80190480 --defsym=fn_80190520=0x80190520)
