# Guest code of the debug camera's lockstep test: the information window, the
# orbit, zoom and pan of the free and the follow camera and both stick
# handlers, written from their steps at their guest addresses (constants
# read from a pool the test writes at 0x80B80000).
korv_guest_code(TARGET game_test_support NAME debug_tools_camera SOURCES debug_tools_camera.s BASE 0x80227188
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/debug_tools_camera.ld
  --defsym=TUL_CObjGetEyeVector=0x8036885C --defsym=TUL_CObjGetEyeDistance=0x80368A08
  --defsym=TUL_CObjGetFov=0x80369BC8 --defsym=TUL_CObjGetLeftVector=0x803692E8
  --defsym=TUL_CObjGetUpVector=0x80368E70 --defsym=PSVECAdd=0x80342D54 --defsym=PSVECSubtract=0x80342D78
  --defsym=PSVECScale=0x80342D9C --defsym=PSVECDotProduct=0x80342E38 --defsym=PSVECCrossProduct=0x80342E58
  --defsym=PSVECNormalize=0x80342DB8 --defsym=PSMTXRotAxisRad=0x80342530 --defsym=PSMTXMultVec=0x80342AA8
  --defsym=lbVector_Add=0x8000D46C --defsym=acosf=0x80022D1C --defsym=tanf=0x803261BC --defsym=fn_80227B64=0x80227B64
  --defsym=fn_80227CAC=0x80227CAC
  --defsym=Camera_80030A50=0x80030A50 --defsym=Camera_8003019C=0x8003019C --defsym=TUL_CObjGetEyePosition=0x80368784
  --defsym=TUL_CObjGetInterest=0x803686AC --defsym=atan2f=0x80022C30 --defsym=DevText_HideBackground=0x80302AE0
  --defsym=DevText_HideText=0x80302B00 --defsym=DevText_ShowBackground=0x80302AD0
  --defsym=DevText_ShowText=0x80302AF0 --defsym=DevText_Erase=0x80302BB0 --defsym=DevText_SetCursorXY=0x80302A3C
  --defsym=DevText_Printf=0x80302D4C)
