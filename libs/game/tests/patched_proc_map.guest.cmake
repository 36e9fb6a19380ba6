# The fighter's stage-collision proc, written from its steps, with the
# playback code.
korv_guest_code(TARGET game_test_support NAME patched_proc_map SOURCES patched_proc_map.s BASE 0x8006C27C
  LDFLAGS --defsym=ftCommon_UnlockECB=0x8007D5BC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftPv_SpecialN_800F1D24=0x800F1D24
          --defsym=pl_80041280=0x80041280 --defsym=OSReport=0x803456A8)
