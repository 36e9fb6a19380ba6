# Guest code of the engine-core tests: the pools and the matrix functions
# written from their steps at their guest addresses, each function's range
# filled up with blr by a linker script.
korv_guest_code(TARGET game_test_support NAME sub8_objalloc SOURCES sub8_objalloc_guest.c sub8_objalloc_forget.s
  BASE 0x8037A94C CFLAGS -Os -fno-optimize-sibling-calls
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub8_objalloc.ld --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=__assert=0x80388220
          --defsym=guest_memset=0x80003100 --defsym=TUL_GetHeap=0x80375404 --defsym=OSCheckHeap=0x80344168)
korv_guest_code(TARGET game_test_support NAME sub8_mtx SOURCES sub8_mtx.s BASE 0x80379310
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub8_mtx.ld --defsym=PSMTXIdentity=0x803421A4 --defsym=PSMTXCopy=0x803421D0
          --defsym=PSMTXConcat=0x80342204 --defsym=PSMTXTrans=0x80342634 --defsym=PSMTXScale=0x80342668
          --defsym=PSMTXQuat=0x80342690 --defsym=PSVECSubtract=0x80342D78 --defsym=PSVECScale=0x80342D9C
          --defsym=PSVECNormalize=0x80342DB8 --defsym=PSVECMag=0x80342DFC --defsym=PSVECDotProduct=0x80342E38
          --defsym=PSVECCrossProduct=0x80342E58 --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240
          --defsym=asinf=0x80022DBC --defsym=atan2f=0x80022C30)
