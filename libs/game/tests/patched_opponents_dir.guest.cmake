# The direction of the opponents, written from its steps, with the playback
# code that leaves inactive opponents out.
korv_guest_code(TARGET game_test_support NAME patched_opponents_dir SOURCES patched_opponents_dir.s BASE 0x800864A8
  LDFLAGS --defsym=ftLib_IsSamePlayer=0x80086FD4 --defsym=gm_8016B168=0x8016B168
          --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=TUL_Randi=0x80380580)
