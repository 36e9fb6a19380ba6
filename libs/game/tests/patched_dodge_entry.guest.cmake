# The in-place dodge entry and its stick checks, written from their blocks,
# with the replay's platform stick-radius code.
korv_guest_code(TARGET game_test_support NAME patched_dodge_entry SOURCES patched_dodge_entry.s BASE 0x80099794
  LDFLAGS --defsym=ftCo_800DF8E8=0x800DF8E8 --defsym=ftCo_80099954=0x80099954 --defsym=ftCo_800998EC=0x800998EC
          --defsym=ftCommon_8007EBAC=0x8007EBAC)
