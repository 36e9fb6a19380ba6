# Guest code of the player statistics tests: the per-frame hook written from
# its steps at its guest address, and its stand-in callees.
korv_guest_code(TARGET game_tests NAME sub23c_per_frame_hook SOURCES sub23c_per_frame_hook.s BASE 0x8003EE2C
  LDFLAGS --defsym=Player_GetStaleMoveTableIndexPtr2=0x80036324 --defsym=Player_GetEntityAtIndex=0x8003418C
  --defsym=gm_GetFrameCount=0x8016AEDC --defsym=ftLib_GetPercent=0x80087120 --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_tests NAME sub23c_hook_standins SOURCES sub23c_hook_standins.s BASE 0x8003418C)
korv_guest_code(TARGET game_tests NAME sub23c_frame_count SOURCES sub23c_frame_count.s BASE 0x8016AEDC)
korv_guest_code(TARGET game_tests NAME sub23c_percent SOURCES sub23c_percent.s BASE 0x80087120)
