# Guest code of the camera pan and light orbit lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_orbit_lockstep SOURCES ty_toy_orbit_lockstep.s
  BASE 0x8030715C
  LDFLAGS --defsym=TUL_CObjGetInterest=0x803686AC --defsym=TUL_CObjGetUpVector=0x80368E70
          --defsym=TUL_CObjGetLeftVector=0x803692E8 --defsym=PSVECScale=0x80342D9C --defsym=PSVECAdd=0x80342D54
          --defsym=TUL_CObjSetInterest=0x80368718 --defsym=MTXRotRad=0x80342418
          --defsym=PSMTXMultVecSR=0x80342AFC --defsym=TUL_CObjSetEyePosition=0x803687F0
          --defsym=TUL_LObjGetPosition=0x80366D70 --defsym=lbVector_ApplyEulerRotation=0x8000E138
          --defsym=TUL_LObjSetPosition=0x80366CE8 --defsym=TUL_LObjGetInterest=0x80366E38
          --defsym=TUL_LObjSetInterest=0x80366DB0)
