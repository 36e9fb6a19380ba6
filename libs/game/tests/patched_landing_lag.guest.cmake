# The aerial landing, written from its steps, with the recording code that
# notes the L-cancel status.
korv_guest_code(TARGET game_test_support NAME patched_landing_lag SOURCES patched_landing_lag.s BASE 0x8008D5FC
  LDFLAGS --defsym=ftCo_LandingAir_EnterWithMsidLag=0x8008D708 --defsym=ftCo_Landing_Enter_Basic=0x800D5BF8)
