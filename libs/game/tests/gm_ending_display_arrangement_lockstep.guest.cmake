# Guest code of the ending display's trophy arrangement lockstep test,
# written from its steps at its guest address; its callees are host
# stand-ins or the unit's own ports.
korv_guest_code(TARGET game_test_support NAME gm_ending_display_arrangement_lockstep
  SOURCES gm_ending_display_arrangement_lockstep.s
  BASE 0x801A9094
  LDFLAGS --defsym=gm_801A8D54=0x801A8D54 --defsym=gm_801A659C=0x801A659C --defsym=tyDisplay_8031B9DC=0x8031B9DC
          --defsym=tyDisplay_8031BB34=0x8031BB34 --defsym=tyDisplay_8031BB94=0x8031BB94
          --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjAlloc=0x8037210C --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_JObjAddChild=0x803717A8 --defsym=TUL_JObjAddAnimAll=0x8036FB5C
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928 --defsym=gm_801A85E4=0x801A85E4)
