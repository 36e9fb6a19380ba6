# Guest code of the fighter lockstep tests: functions written from their
# steps at their guest addresses, the space they leave filled with traps.
korv_guest_code(TARGET game_test_support NAME sub24f_lock_damage SOURCES sub24f_lock_damage.s BASE 0x8006CC30)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_coll_resolve SOURCES sub24f_lock_coll_resolve.s BASE 0x8006D1EC)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_update SOURCES sub24f_lock_update.s BASE 0x8006B82C)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_skeleton SOURCES sub24f_lock_skeleton.s BASE 0x8006DF0C)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_push SOURCES sub24f_lock_push.s BASE 0x8007C114)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_model_scale SOURCES sub24f_lock_model_scale.s BASE 0x80067BB4)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_coins SOURCES sub24f_lock_coins.s BASE 0x8007C630)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_items SOURCES sub24f_lock_items.s BASE 0x8006CDA4)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_hitlag SOURCES sub24f_lock_hitlag.s BASE 0x8006A1BC)
korv_guest_code(TARGET game_test_support NAME sub24f_lock_release SOURCES sub24f_lock_release.s BASE 0x8006CFE0)
