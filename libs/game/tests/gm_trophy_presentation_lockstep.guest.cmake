# Guest code of the trophy presentation stage's lockstep test: its set-up,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_trophy_presentation_lockstep SOURCES gm_trophy_presentation_lockstep.s
  BASE 0x801A7B00
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=lb_80011AC4=0x80011AC4
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=lb_80013B14=0x80013B14 --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_CObjAddAnim=0x803678CC --defsym=TUL_CObjReqAnim=0x80367B08 --defsym=TUL_CObjAnim=0x80367AB8
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=gm_8016895C=0x8016895C --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
          --defsym=gm_GetCurrentSceneEnterData=0x801A4B90 --defsym=gm_801BEFB0=0x801BEFB0
          --defsym=gm_801A659C=0x801A659C --defsym=Toy_803060BC=0x803060BC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirty=0x800C6AFC --defsym=lb_8000C1C0=0x8000C1C0 --defsym=lb_8000C290=0x8000C290)
