# The hit-lag stick shift, written from its steps, and the replay's travel
# check insert (assembled apart: a test copies it where it places it).
korv_guest_code(TARGET game_test_support NAME patched_hitlag_shift SOURCES patched_hitlag_shift.s BASE 0x8008E4F0
  LDFLAGS --defsym=pl_800401F0=0x800401F0)
korv_guest_code(TARGET game_test_support NAME patched_hitlag_shift_code SOURCES patched_hitlag_shift_code.s
  BASE 0x80700000)
