# Guest code of records screen 3's input lockstep test: the input handler,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_diagram3_input_lockstep SOURCES mn_diagram3_input_lockstep.s
  BASE 0x802461BC
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=mn_80229894=0x80229894 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=gmMainLib_GetGameRules=0x8015CC34 --defsym=GetNameCount=0x80237594
          --defsym=mnDiagram2_ClearDetailView=0x80245AE4 --defsym=mnDiagram2_Init=0x802453B0
          --defsym=mnDiagram_Init=0x802437E8 --defsym=mnDiagram3_PopulateRankings=0x80245BA4
          --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
          --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6368=0x803A6368
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
