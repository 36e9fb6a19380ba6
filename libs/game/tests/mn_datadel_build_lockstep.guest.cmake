# Guest code of the data deletion screen build's lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_datadel_build_lockstep SOURCES mn_datadel_build_lockstep.s
  BASE 0x8024FE4C
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=OSReport=0x803456A8
          --defsym=__assert=0x80388220 --defsym=GObj_InitUserData=0x80390B68 --defsym=lb_80011E24=0x80011E24
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=TUL_JObjAddChild=0x803717A8
          --defsym=mnDataDel_8024EBC8=0x8024EBC8 --defsym=mn_8022F298=0x8022F298 --defsym=mn_8022F3D8=0x8022F3D8
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368)
