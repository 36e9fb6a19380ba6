# The debug-menu scene's OnEnter, written from its steps, and the playback
# code of its site with the waiting process (assembled apart: a test copies
# it where it places it).
korv_guest_code(TARGET game_test_support NAME patched_playback_wait SOURCES patched_playback_wait.s BASE 0x801A632C
  LDFLAGS --defsym=un_802FF710=0x802FF710 --defsym=un_802FF6A0=0x802FF6A0 --defsym=un_80304168=0x80304168
          --defsym=un_80302DF0=0x80302DF0 --defsym=un_80302DF8=0x80302DF8)
korv_guest_code(TARGET game_test_support NAME patched_playback_wait_code SOURCES patched_playback_wait_code.s
  BASE 0x80700000)
