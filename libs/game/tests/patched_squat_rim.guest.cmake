# The crouch's stand-up input check, written from its steps, and the replay's
# rim-threshold insert (assembled apart: a test copies it where it places it).
korv_guest_code(TARGET game_test_support NAME patched_squat_rim SOURCES patched_squat_rim.s BASE 0x800D65D8
  LDFLAGS --defsym=ftCo_SquatRv_Enter=0x800D6620)
korv_guest_code(TARGET game_test_support NAME patched_squat_rim_code SOURCES patched_squat_rim_code.s
  BASE 0x80700000)
