# Guest code of the records grid cell's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_cell_lockstep SOURCES mn_diagram_cell_lockstep.s
  BASE 0x80241E78
  LDFLAGS --defsym=mn_GetDigitCount=0x8022EB78 --defsym=mn_GetDigitAt=0x8022EB24
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=TUL_JObjAddChild=0x803717A8 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
