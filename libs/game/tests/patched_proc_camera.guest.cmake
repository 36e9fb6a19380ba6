# The fighter's camera proc, written from its blocks, with the recording
# code.
korv_guest_code(TARGET game_test_support NAME patched_proc_camera SOURCES patched_proc_camera.s BASE 0x8006D9EC
  LDFLAGS --defsym=ftCommon_8008021C=0x8008021C)
