# Guest code of the player statistics tests: the hit recording, the victim's
# record copy, the per-frame hook and the marks of the players present at a
# KO, written from their steps at their guest addresses, and their stand-in
# callees (benches load only the files they need: some ranges overlap).
korv_guest_code(TARGET game_test_support NAME sub23c_per_frame_hook SOURCES sub23c_per_frame_hook.s BASE 0x8003EE2C
  LDFLAGS --defsym=Player_GetStaleMoveTableIndexPtr2=0x80036324 --defsym=Player_GetEntityAtIndex=0x8003418C
  --defsym=gm_GetFrameCount=0x8016AEDC --defsym=ftLib_GetPercent=0x80087120 --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub23c_hook_standins SOURCES sub23c_hook_standins.s BASE 0x8003418C)
korv_guest_code(TARGET game_test_support NAME sub23c_frame_count SOURCES sub23c_frame_count.s BASE 0x8016AEDC)
korv_guest_code(TARGET game_test_support NAME sub23c_percent SOURCES sub23c_percent.s BASE 0x80087120)
korv_guest_code(TARGET game_test_support NAME sub23c_victim_copy SOURCES sub23c_victim_copy.s BASE 0x80037F00
  LDFLAGS --defsym=ifMagnify_802FB6E8=0x802FB6E8 --defsym=pl_80038914=0x80038914 --defsym=ft_80089914=0x80089914)
korv_guest_code(TARGET game_test_support NAME sub23c_magnify SOURCES sub23c_magnify.s BASE 0x802FB6E8)
korv_guest_code(TARGET game_test_support NAME sub23c_common_data SOURCES sub23c_common_data.s BASE 0x80038914)
korv_guest_code(TARGET game_test_support NAME sub23c_counts_for_bit140 SOURCES sub23c_counts_for_bit140.s BASE 0x80089914)
korv_guest_code(TARGET game_test_support NAME sub23c_present_marks SOURCES sub23c_present_marks.s BASE 0x8003D514
  LDFLAGS --defsym=Player_GetEntity=0x80034110 --defsym=ftLib_IsDeadUp=0x80087354 --defsym=ftLib_GetPos=0x80086644
  --defsym=Player_8003221C=0x8003221C --defsym=ftLib_IsDead=0x8008732C
  --defsym=Player_GetStaleMoveTableIndexPtr2=0x80036324 --defsym=ftLib_GetFacingDir=0x800865C0)
korv_guest_code(TARGET game_test_support NAME sub23c_fighter_standins SOURCES sub23c_fighter_standins.s BASE 0x800865C0)
korv_guest_code(TARGET game_test_support NAME sub23c_slot_standins SOURCES sub23c_slot_standins.s BASE 0x8003221C)
korv_guest_code(TARGET game_test_support NAME sub23c_hit SOURCES sub23c_hit.s BASE 0x80038144
  LDFLAGS --defsym=pl_800410F4=0x800410F4 --defsym=gm_8016B168=0x8016B168 --defsym=gm_8016B0D4=0x8016B0D4
  --defsym=pl_80040D8C=0x80040D8C --defsym=Player_GetActionStats=0x800361D4 --defsym=pl_80037BC0=0x80037BC0
  --defsym=pl_8003FE40=0x8003FE40 --defsym=pl_8003DFF4=0x8003DFF4 --defsym=__assert=0x80388220
  --defsym=pl_8003FE64=0x8003FE64 --defsym=pl_8003ED0C=0x8003ED0C --defsym=pl_8003EA40=0x8003EA40
  --defsym=pl_800403FC=0x800403FC --defsym=pl_80040FBC=0x80040FBC --defsym=fn_80037F00=0x80037F00)
korv_guest_code(TARGET game_test_support NAME sub23c_hit_recorders SOURCES sub23c_hit_recorders.s BASE 0x8003DFF4)
korv_guest_code(TARGET game_test_support NAME sub23c_match_rules SOURCES sub23c_match_rules.s BASE 0x8016B0D4)
