# Guest code of the animation tests: the functions of each unit written from
# their steps at their guest addresses, each function's range filled up with
# blr by a linker script.
korv_guest_code(TARGET game_test_support NAME sub9_spline SOURCES sub9_spline.s BASE 0x80378A34
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub9_spline.ld --defsym=sqrtf__Ff=0x8000D5BC)
korv_guest_code(TARGET game_test_support NAME sub9_aobj SOURCES sub9_aobj.s BASE 0x80364190
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub9_aobj.ld --defsym=TUL_FObjReqAnimAll=0x8036AA80
          --defsym=TUL_FObjStopAnimAll=0x8036AB78 --defsym=TUL_FObjInterpretAnimAll=0x8036B6CC
          --defsym=__cvt_dbl_usll=0x80322E54 --defsym=__cvt_sll_flt=0x80322DA0)
korv_guest_code(TARGET game_test_support NAME sub9_quatlib SOURCES sub9_quatlib.s BASE 0x8037E708
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub9_quatlib.ld --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240
          --defsym=acosf=0x80022D1C --defsym=atan2f=0x80022C30)
korv_guest_code(TARGET game_test_support NAME sub9_fobj SOURCES sub9_fobj.s BASE 0x8036AC10
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub9_fobj.ld --defsym=TUL_FObjGetState=0x8036AA64
          --defsym=TUL_FObjSetState=0x8036AA44 --defsym=__assert=0x80388220 --defsym=splGetHelmite=0x80378A34)
korv_guest_code(TARGET game_test_support NAME sub9_robj SOURCES sub9_robj.s BASE 0x8037B230
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub9_robj.ld --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=TUL_JObjGetFlags=0x80371CE8
          --defsym=TUL_JObjSetupMatrix=0x80007D68 --defsym=PSMTXCopy=0x803421D0 --defsym=PSMTXConcat=0x80342204
          --defsym=TUL_MtxInverseConcat=0x80379598 --defsym=PSVECSubtract=0x80342D78 --defsym=PSVECScale=0x80342D9C
          --defsym=PSVECMag=0x80342DFC --defsym=PSVECDotProduct=0x80342E38 --defsym=PSVECCrossProduct=0x80342E58)
