# The shield platform-drop check, written from its blocks, with the playback
# code.
korv_guest_code(TARGET game_test_support NAME patched_platform_drop SOURCES patched_platform_drop.s BASE 0x8009A080
  LDFLAGS --defsym=mpColl_IsOnPlatform=0x8004CBC0 --defsym=ftCo_8009A228=0x8009A228)
