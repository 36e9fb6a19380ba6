# The low-memory routines' injected code, written from their steps.
korv_guest_code(TARGET game_test_support NAME patched_stubs SOURCES patched_stubs.s BASE 0x80006000)
