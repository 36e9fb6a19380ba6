# Guest code of the records grid walk's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_walk_lockstep SOURCES mn_diagram_walk_lockstep.s
  BASE 0x8024227C
  LDFLAGS --defsym=mn_IsFighterUnlocked=0x8022E950 --defsym=GetNameText=0x8023754C
          --defsym=GetNameCount=0x80237594 --defsym=GetPersistentFighterData=0x8015CC64
          --defsym=GetPersistentNameData=0x8015CC9C --defsym=mnDiagram_DrawCellValue=0x80241E78)
