# Guest code of the stage collision line tests: functions written from their
# steps at their guest addresses, the gaps blr words.
korv_guest_code(TARGET game_test_support NAME sub19_intersection SOURCES sub19_intersection.s BASE 0x8004E97C)
korv_guest_code(TARGET game_test_support NAME sub19_remap SOURCES sub19_remap.s BASE 0x8004DC90)
korv_guest_code(TARGET game_test_support NAME sub20_bounding SOURCES sub20_bounding.s BASE 0x800588C8)
