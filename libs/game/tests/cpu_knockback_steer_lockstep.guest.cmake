# The CPU player's stick steering across the knockback, written from its steps.
korv_guest_code(TARGET game_test_support NAME cpu_knockback_steer_lockstep SOURCES cpu_knockback_steer_lockstep.s
  BASE 0x800AC5A0
  LDFLAGS --defsym=ftCo_800B463C=0x800B463C --defsym=ftCo_800B46B8=0x800B46B8)
