# Guest code of the card, movie, colour-script and rumble tests, written from
# the functions' steps at their guest addresses (gaps filled with blr).
korv_guest_code(TARGET game_test_support NAME sub14c_color SOURCES sub14c_color.s BASE 0x80013BB0
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14c_color.ld --defsym=Command_Execute=0x80005B64)
korv_guest_code(TARGET game_test_support NAME sub14c_command SOURCES sub14c_command.s BASE 0x80005B64)
korv_guest_code(TARGET game_test_support NAME sub14c_pacing SOURCES sub14c_pacing.s BASE 0x8001F06C
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14c_pacing.ld
          --defsym=OSDisableInterrupts=0x80347364 --defsym=OSRestoreInterrupts=0x8034738C)
korv_guest_code(TARGET game_test_support NAME sub14c_interrupts SOURCES sub14c_interrupts.s BASE 0x80347364)
korv_guest_code(TARGET game_test_support NAME sub14c_snapshot SOURCES sub14c_snapshot.s BASE 0x8001B14C
  LDFLAGS --defsym=DVDGetCurrentDiskID=0x80339F48 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=TUL_Free=0x8037F1B0
          --defsym=CARDGetStatus=0x803585F8 --defsym=strncmp=0x803258A8 --defsym=strtoul=0x80325404
          --defsym=__ctype_map=0x803B8C30)
korv_guest_code(TARGET game_test_support NAME sub14c_snapshot_callees SOURCES sub14c_snapshot_callees.s BASE 0x80325404
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14c_snapshot_callees.ld)
korv_guest_code(TARGET game_test_support NAME sub14c_dispatch SOURCES sub14c_dispatch.s BASE 0x80019CB0
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14c_dispatch.ld --defsym=CARDUnmount=0x803568C4)
korv_guest_code(TARGET game_test_support NAME sub14c_dispatch_callees SOURCES sub14c_dispatch_callees.s BASE 0x803568C4)
korv_guest_code(TARGET game_test_support NAME sub14c_reads SOURCES sub14c_reads.s BASE 0x8001E910
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14c_reads.ld --defsym=OSDisableInterrupts=0x80347364
          --defsym=OSRestoreInterrupts=0x8034738C --defsym=OSGetTick=0x8034C408 --defsym=OSReport=0x803456A8
          --defsym=__assert=0x80388220 --defsym=TUL_DevComRequest=0x8038F6D4)
korv_guest_code(TARGET game_test_support NAME sub14c_read_callees SOURCES sub14c_read_callees.s BASE 0x8034C408
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub14c_read_callees.ld)
