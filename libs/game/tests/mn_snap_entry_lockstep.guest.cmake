# Guest code of the snapshot album's entry lockstep test: the entry written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_snap_entry_lockstep SOURCES mn_snap_entry_lockstep.s
  BASE 0x80257F24
  LDFLAGS --defsym=lb_8001CDB4=0x8001CDB4 --defsym=memzero=0x8000C160 --defsym=lbArchive_LoadSections=0x80016AF0
          --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=lb_80011E24=0x80011E24
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_AObjSetFlags=0x8036401C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_JObjAddChild=0x803717A8 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=mnSnap_80253964=0x80253964 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
