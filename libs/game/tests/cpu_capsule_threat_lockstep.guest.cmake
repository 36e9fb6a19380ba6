# Guest code of the CPU's capsule threat tests (a fighter's and an item's),
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_capsule_threat_lockstep SOURCES cpu_capsule_threat_lockstep.s
  BASE 0x800BB104
  LDFLAGS --defsym=lbColl_8000ACFC=0x8000ACFC --defsym=lbColl_80006094=0x80006094
          --defsym=ftLib_IsFighter=0x80086960 --defsym=ftCo_IsAlly=0x800A3844 --defsym=ftCo_800A5980=0x800A5980
          --defsym=TUL_Randf=0x80380528)
