# Guest code of the sound unit's tests: the request entry points, the bank
# selection, load passes and loader, the pan and volume curves, the mix and
# per-frame updates and the sound objects' creation written in C (single
# precision where floats are involved) from their steps, at their guest
# addresses.
korv_guest_code(TARGET game_test_support NAME sub14b_curves SOURCES sub14b_curves.c sub7_restgpr.s BASE 0x800250A0
  CFLAGS -Os -mhard-float -ffp-contract=off -fno-ipa-icf -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_curves.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_mix SOURCES sub14b_mix.c sub7_restgpr.s sub14b_restfpr.s BASE 0x80024654
  CFLAGS -Os -mhard-float -ffp-contract=off -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_mix.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_objects SOURCES sub14b_objects.c sub7_restgpr.s BASE 0x80025FAC
  CFLAGS -Os -mhard-float -ffp-contract=off -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_objects.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_requests SOURCES sub14b_requests.c sub14b_request_steps.s BASE 0x80023750
  CFLAGS -Os -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_requests.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_banks SOURCES sub14b_banks.c sub7_restgpr.s BASE 0x80023254
  CFLAGS -Os -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_banks.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_update SOURCES sub14b_update.c sub7_restgpr.s BASE 0x80027DF8
  CFLAGS -Os -mhard-float -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_update.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_loader SOURCES sub14b_loader.c sub7_restgpr.s BASE 0x80026650
  CFLAGS -Os -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_loader.ld)
korv_guest_code(TARGET game_test_support NAME sub14b_passes SOURCES sub14b_passes.c sub7_restgpr.s BASE 0x80027168
  CFLAGS -Os -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_passes.ld)
