# Guest code of the tests of the engine's cameras, fog, shadows, text and sprites.
korv_guest_code(TARGET game_test_support NAME sub12_cobj SOURCES sub12_cobj.s BASE 0x803676F8
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub12_cobj.ld)
korv_guest_code(TARGET game_test_support NAME sub12_fogshadow SOURCES sub12_fogshadow.s BASE 0x8037D970
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub12_fogshadow.ld)
