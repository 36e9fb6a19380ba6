# The CPU player's circling recovery special, written from its steps.
korv_guest_code(TARGET game_test_support NAME cpu_circling_recovery_lockstep SOURCES cpu_circling_recovery_lockstep.s
  BASE 0x800A8EB0
  LDFLAGS --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8 --defsym=cosf=0x80326240
          --defsym=sinf=0x803263D4)
