# Guest code of the rumble menu's name row lockstep test, written from its
# steps at its guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_rumble_name_row_lockstep SOURCES mn_rumble_name_row_lockstep.s
  BASE 0x80248444
  LDFLAGS --defsym=GetPersistentNameData=0x8015CC9C --defsym=lb_8000B1CC=0x8000B1CC --defsym=__assert=0x80388220
          --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=GetNameText=0x8023754C
          --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjAddChild=0x803717A8)
