# Guest code of the glyph-variant pop-up creation's lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_name_entry_popup_setup_lockstep
  SOURCES mn_name_entry_popup_setup_lockstep.s
  BASE 0x8023D3E8
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220
          --defsym=GObj_InitUserData=0x80390B68 --defsym=lb_80011E24=0x80011E24
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjAddChild=0x803717A8 --defsym=mnNameNew_8023D130=0x8023D130)
