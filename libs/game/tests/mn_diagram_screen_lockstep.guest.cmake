# Guest code of the records grid's redraw and screen build lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_screen_lockstep SOURCES mn_diagram_screen_lockstep.s
  BASE 0x80241730
  LDFLAGS --defsym=mnDiagram_ClearGrid=0x80241668 --defsym=mnDiagram_DrawGridValues=0x8024227C
          --defsym=mnDiagram_DrawNameHeaders=0x802427B4 --defsym=mnDiagram_DrawFighterHeaders=0x80242C0C
          --defsym=mnDiagram_CountUnlockedFighters=0x8023FDD8 --defsym=mnDiagram_OnFrame=0x80241BF8
          --defsym=mnDiagram_CursorProc=0x80243038 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=TUL_GObj_JObjCallback=0x80391070 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=TUL_Free=0x8037F1B0
          --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220 --defsym=GetNameCount=0x80237594
          --defsym=gmMainLib_GetGameRules=0x8015CC34 --defsym=GObj_InitUserData=0x80390B68
          --defsym=lb_80011E24=0x80011E24 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C)
