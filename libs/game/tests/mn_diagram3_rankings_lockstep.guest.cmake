# Guest code of records screen 3's ranking lockstep test: the ranking
# display, written from its steps at its guest address; its callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram3_rankings_lockstep SOURCES mn_diagram3_rankings_lockstep.s
  BASE 0x80245BA4
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=GetNameText=0x8023754C
          --defsym=mnDiagram_IsDistanceOverflow=0x8023EA54 --defsym=mnDiagram_ConvertDistanceForDisplay=0x8023EAC4
          --defsym=mnDiagram_FormatDecimalNumber=0x8023F14C --defsym=mnDiagram_FormatTime=0x8023F238
          --defsym=mnDiagram_IntToStr=0x8023F334 --defsym=mnDiagram_CreateFighterIcon=0x80242B38
          --defsym=mnDiagram2_IsTimeStat=0x80243A3C --defsym=mnDiagram2_IsDistanceStat=0x80243A5C
          --defsym=mnDiagram2_IsPercentageStat=0x80243A84 --defsym=mnDiagram2_IsIconOnlyStat=0x80243AB4
          --defsym=mnDiagram2_GetStatValue=0x80244330 --defsym=mnDiagram2_GetRankedFighter=0x8024541C
          --defsym=mnDiagram2_GetRankedName=0x80245684 --defsym=mnDiagram2_GetAggregatedFighterRank=0x8024589C
          --defsym=TUL_JObjAddChild=0x803717A8 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=TUL_SisLib_803A6B98=0x803A6B98)
