# Guest code of the game-services tests (heaps, files, ARAM requests, the
# preload cache, language and time), written from the functions' steps at
# their guest addresses.
korv_guest_code(TARGET game_test_support NAME sub14a_time SOURCES sub14a_time.s BASE 0x8000AEC8)
korv_guest_code(TARGET game_test_support NAME sub14a_arq SOURCES sub14a_arq.s BASE 0x80014D2C)
korv_guest_code(TARGET game_test_support NAME sub14a_command SOURCES sub14a_command.s BASE 0x80005940)
set(sub14a_guest_cflags -O2 -mhard-float -fno-toplevel-reorder -fno-strict-aliasing -fno-optimize-sibling-calls
    -fno-tree-loop-distribute-patterns -Wall -Werror)
korv_guest_code(TARGET game_test_support NAME sub14a_free_bytes SOURCES sub14a_free_bytes.c BASE 0x80014F7C
  CFLAGS ${sub14a_guest_cflags})
korv_guest_code(TARGET game_test_support NAME sub14a_best_fit SOURCES sub14a_best_fit.c BASE 0x80014FC8
  CFLAGS ${sub14a_guest_cflags} LDFLAGS --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub14a_frame_apply SOURCES sub14a_frame_apply.c BASE 0x80019628
  CFLAGS ${sub14a_guest_cflags} -Os -fno-shrink-wrap
  LDFLAGS --defsym=__cvt_dbl_usll=0x80322E54 --defsym=__div2i=0x80322A08 --defsym=PADSetSamplingRate=0x8034DDAC
          --defsym=OSCancelAlarm=0x80343AAC --defsym=OSCreateAlarm=0x8034376C --defsym=OSSetPeriodicAlarm=0x80343A30
          --defsym=fn_800195FC=0x800195FC --defsym=_restgpr_26_x=0x80322B00)
korv_guest_code(TARGET game_test_support NAME sub14a_frame_callees SOURCES sub14a_frame_callees.s BASE 0x80322A08)
korv_guest_code(TARGET game_test_support NAME sub14a_heap_alloc SOURCES sub14a_heap_alloc.s BASE 0x80015BD0)
korv_guest_code(TARGET game_test_support NAME sub14a_heap_callees SOURCES sub14a_heap_callees.s BASE 0x80014FC8)
# One exit block: the function restores the interrupt state at one call site.
korv_guest_code(TARGET game_test_support NAME sub14a_dvd_ready SOURCES sub14a_dvd_ready.c BASE 0x800187F4
  CFLAGS ${sub14a_guest_cflags} -fno-shrink-wrap -fno-reorder-blocks
  LDFLAGS --defsym=OSDisableInterrupts=0x80347364 --defsym=OSRestoreInterrupts=0x8034738C)
korv_guest_code(TARGET game_test_support NAME sub14a_time_callees SOURCES sub14a_time_callees.s BASE 0x80322A08)
korv_guest_code(TARGET game_test_support NAME sub14a_compaction_step SOURCES sub14a_compaction_step.s BASE 0x80015320)
korv_guest_code(TARGET game_test_support NAME sub14a_compaction_os SOURCES sub14a_compaction_os.s BASE 0x8034376C)
korv_guest_code(TARGET game_test_support NAME sub14a_compaction_engine SOURCES sub14a_compaction_engine.s BASE 0x80388220)
korv_guest_code(TARGET game_test_support NAME sub14a_dvd_lookup SOURCES sub14a_dvd_lookup.s BASE 0x80017EBC)
korv_guest_code(TARGET game_test_support NAME sub14a_file_sync_load SOURCES sub14a_file_sync_load.s BASE 0x8001668C)
