# Guest code of records screen 2's stat value lockstep test: the four kind
# tests and the stat value with its cases, written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram2_stat_value_lockstep SOURCES mn_diagram2_stat_value_lockstep.s
  BASE 0x80243A3C
  LDFLAGS --defsym=GetPersistentNameData=0x8015CC9C --defsym=GetPersistentFighterData=0x8015CC64
          --defsym=mnDiagram_GetNameTotalKOs=0x8023EF70 --defsym=mnDiagram_GetFighterTotalKOs=0x8023F068
          --defsym=mnDiagram_GetNameTotalFalls=0x8023EFE4 --defsym=mnDiagram_GetFighterTotalFalls=0x8023F0DC
          --defsym=mnDiagram_GetHitPercentage=0x8023EB84 --defsym=mnDiagram_GetPlayPercentage=0x8023ECC4
          --defsym=mnDiagram_GetAveragePlayerCount=0x8023EE38 --defsym=mnDiagram_GetRankedFighterForName=0x8023F578
          --defsym=mnDiagram_GetLeastPlayedFighter=0x8023F8CC)
