# Guest code of records screen 3's entry lockstep test: the record filler,
# the creation and the entry, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram3_entry_lockstep SOURCES mn_diagram3_entry_lockstep.s
  BASE 0x80246F2C
  LDFLAGS --defsym=gmMainLib_GetGameRules=0x8015CC34 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220
          --defsym=GObj_InitUserData=0x80390B68 --defsym=lb_80011E24=0x80011E24
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=TUL_JObjSetMtxDirty=0x800C6AFC
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=mnDiagram3_PopulateRankings=0x80245BA4)
