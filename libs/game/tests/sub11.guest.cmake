# Guest code of the scene-graph tests: the units written from their steps at
# their guest addresses.
korv_guest_code(TARGET game_test_support NAME sub11_dobj SOURCES sub11_dobj.s BASE 0x8035DD98)
korv_guest_code(TARGET game_test_support NAME sub11_pobj SOURCES sub11_pobj.s BASE 0x8036D7E4)
korv_guest_code(TARGET game_test_support NAME sub11_jobj SOURCES sub11_jobj.s BASE 0x8036EC10)
korv_guest_code(TARGET game_test_support NAME sub11_displayfunc SOURCES sub11_displayfunc.s BASE 0x803738A0)
