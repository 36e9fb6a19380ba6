# Guest code of the engine-core tests: the pools and the matrix functions
# written from their steps at their guest addresses, each function's range
# filled up with blr by a linker script.
korv_guest_code(TARGET game_tests NAME sub8_objalloc SOURCES sub8_objalloc_guest.c sub8_objalloc_forget.s
  BASE 0x8037A94C CFLAGS -Os -fno-optimize-sibling-calls
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub8_objalloc.ld --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=__assert=0x80388220
          --defsym=guest_memset=0x80003100 --defsym=TUL_GetHeap=0x80375404 --defsym=OSCheckHeap=0x80344168)
