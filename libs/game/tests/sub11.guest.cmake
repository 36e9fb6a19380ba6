# Guest code of the scene-graph tests: the units written from their steps at
# their guest addresses.
korv_guest_code(TARGET game_tests NAME sub11_dobj SOURCES sub11_dobj.s BASE 0x8035DD98)
