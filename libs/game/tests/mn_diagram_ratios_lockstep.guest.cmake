# Guest code of the records ratios' lockstep test, written from their steps
# at their guest addresses; the record accessors are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram_ratios_lockstep SOURCES mn_diagram_ratios_lockstep.s
  BASE 0x8023EB84
  LDFLAGS --defsym=GetPersistentFighterData=0x8015CC64 --defsym=GetPersistentNameData=0x8015CC9C)
