# The records grid's scroll-arrow update, exit and frame processes, written
# from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_grid_frame_lockstep SOURCES mn_diagram_grid_frame_lockstep.s
  BASE 0x802417D0
  LDFLAGS --defsym=mn_8022ED6C=0x8022ED6C --defsym=GetNameText=0x8023754C --defsym=mn_IsFighterUnlocked=0x8022E950
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_GObjProc_RemoveProc=0x8038FE24
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=mnDiagram_ClearGrid=0x80241668
          --defsym=mnDiagram_DrawGridValues=0x8024227C --defsym=mnDiagram_DrawNameHeaders=0x802427B4
          --defsym=mnDiagram_DrawFighterHeaders=0x80242C0C --defsym=mnDiagram_CreateCursor=0x802433AC
          --defsym=GetNameCount=0x80237594 --defsym=mnDiagram_CountUnlockedFighters=0x8023FDD8)
