# The codecs' guest code, written in C from their steps and placed at the
# guest addresses by linker scripts: the movie decoder, and the snapshot
# encoder and decoder (one range).
set(sub86_guest_cflags -Os -mhard-float -ffp-contract=off -mmultiple -fno-optimize-sibling-calls -fno-jump-tables
    -fno-crossjumping -Wall -Werror)
korv_guest_code(TARGET game_test_support NAME sub86_zmv BASE 0x8032F630
  SOURCES sub86_zmv_setup.c sub86_zmv_headers.c sub86_zmv_huffman.c sub86_zmv_blocks.c sub86_zmv_rows.c
          sub86_zmv_init.s sub86_zmv_row_loops.s sub86_zmv_mcu_rows.s
          sub7_restgpr.s sub86_savefpr.s
  CFLAGS ${sub86_guest_cflags}
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub86_zmv.ld --defsym=memset=0x80003100 --defsym=OSReport=0x803456A8
          --defsym=DCZeroRange=0x803448A4 --defsym=DCInvalidateRange=0x803447DC --defsym=LCEnable=0x803449FC
          --defsym=PPCMfhid2=0x80335EA8 --defsym=LCQueueWait=0x80344B2C --defsym=LCStoreData=0x80344A80)
korv_guest_code(TARGET game_test_support NAME sub86_snapshot BASE 0x803B3344
  SOURCES sub86_snapshot_encoder.c sub86_snapshot_decoder.c sub7_restgpr.s sub86_savefpr.s
  CFLAGS ${sub86_guest_cflags}
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub86_snapshot.ld --defsym=memcpy=0x800031F4 --defsym=strlen=0x80325B10
          --defsym=__setjmp=0x803227CC --defsym=__longjmp=0x80322840)
