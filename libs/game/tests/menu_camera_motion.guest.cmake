# Guest code of the main menu camera motion's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME menu_camera_motion SOURCES menu_camera_motion.s BASE 0x8022BA1C
  LDFLAGS --defsym=TUL_CObjInit=0x8036A55C --defsym=TUL_CObjGetEyeVector=0x8036885C
          --defsym=TUL_CObjGetInterest=0x803686AC --defsym=TUL_CObjGetEyeDistance=0x80368A08
          --defsym=TUL_CObjSetEyePosition=0x803687F0 --defsym=PSVECCrossProduct=0x80342E58
          --defsym=PSVECNormalize=0x80342DB8 --defsym=PSMTXRotAxisRad=0x80342530
          --defsym=PSMTXMultVec=0x80342AA8 --defsym=PSVECScale=0x80342D9C --defsym=PSVECSubtract=0x80342D78)
