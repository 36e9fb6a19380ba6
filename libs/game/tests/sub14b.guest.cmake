# Guest code of the sound unit's tests: the pan and volume curves written in
# single-precision C from their steps, at their guest addresses.
korv_guest_code(TARGET game_tests NAME sub14b_curves SOURCES sub14b_curves.c sub7_restgpr.s BASE 0x800250A0
  CFLAGS -Os -mhard-float -ffp-contract=off -fno-ipa-icf -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14b_curves.ld)
