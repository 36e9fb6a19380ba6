# Guest code of the GX, matrix and video tests (the sub6_*.s files), each at its real address.
korv_guest_code(TARGET game_test_support NAME sub6_gx_init SOURCES sub6_gx_init.s BASE 0x8033A6E0)
korv_guest_code(TARGET game_test_support NAME sub6_gx SOURCES sub6_gx.s sub6_constants.s BASE 0x8033BDA8)
korv_guest_code(TARGET game_test_support NAME sub6_paired_single SOURCES sub6_paired_single.s sub6_constants.s BASE 0x80341148)
korv_guest_code(TARGET game_test_support NAME sub6_vi SOURCES sub6_vi.s BASE 0x8034E964)
