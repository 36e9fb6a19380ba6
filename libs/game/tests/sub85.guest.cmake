# Guest code of the save manager's tests: the card unit written from its
# steps (C, and assembly where the frame or the entry addresses of blocks
# matter) and the crypt unit in assembly, each at its guest addresses. The
# unit's frames save no CR field: its code leaves cr2 to cr4 alone.
korv_guest_code(TARGET game_test_support NAME sub85_card BASE 0x803A949C
  SOURCES sub85_callback.s sub85_ring.c sub85_executor.s sub85_builders.s sub85_blocks.c sub85_ops.c sub85_writers.c
          sub7_restgpr.s
  CFLAGS -Os -mmultiple -fno-optimize-sibling-calls -fno-jump-tables -fno-crossjumping -fno-tree-tail-merge
         -fno-tree-loop-distribute-patterns -ffixed-cr2 -ffixed-cr3 -ffixed-cr4 -Wall -Werror
  LDFLAGS -L${CMAKE_CURRENT_SOURCE_DIR} -T ${CMAKE_CURRENT_SOURCE_DIR}/sub85_card.ld)
korv_guest_code(TARGET game_test_support NAME sub85_crypt BASE 0x803B2B20 SOURCES sub85_crypt.s
  LDFLAGS --defsym=memcpy=0x800031F4)
