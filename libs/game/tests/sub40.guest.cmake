# Guest code of the particle generator and drawing tests: functions written
# from their steps at their guest addresses, each range filled up with blr by
# a linker script.
korv_guest_code(TARGET game_test_support NAME sub40_psdisp_helpers
  SOURCES sub40_psdisp_helpers.s sub40_psdisp_colours.c BASE 0x8039F89C
  CFLAGS -Os -fno-inline-functions -fno-toplevel-reorder -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub40_psdisp_helpers.ld)
korv_guest_code(TARGET game_test_support NAME sub40_generator SOURCES sub40_generator.s sub40_generator_create.s BASE 0x8039D9C8
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub40_generator.ld)
