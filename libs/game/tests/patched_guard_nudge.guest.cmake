# The guard hitlag nudge, written from its blocks, with the playback code.
korv_guest_code(TARGET game_test_support NAME patched_guard_nudge SOURCES patched_guard_nudge.s BASE 0x80093240)
