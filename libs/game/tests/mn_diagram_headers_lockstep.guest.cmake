# Guest code of the records grid's name headers and fighter icon lockstep
# test, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_headers_lockstep SOURCES mn_diagram_headers_lockstep.s
  BASE 0x802427B4
  LDFLAGS --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=TUL_SisLib_803A6B98=0x803A6B98
          --defsym=GetNameText=0x8023754C --defsym=GetNameCount=0x80237594 --defsym=__assert=0x80388220
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=lb_80011E24=0x80011E24)
