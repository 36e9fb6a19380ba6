# Guest code of the developer trophy viewer proc's frame, stick polls, dead
# zones, hold-off, Z poll, leaving, transition dispatch, frustum save,
# close-up switch, turning and zooming with X, moving with A, scaling with
# B, the orbit
# angles, the frame tail and browsing, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_dev_viewer_lockstep SOURCES ty_toy_dev_viewer_lockstep.s
  BASE 0x8030B530
  LDFLAGS --defsym=gm_801677E8=0x801677E8 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=Toy_80310660=0x80310660 --defsym=TUL_GObj_80390CD4=0x80390CD4
          --defsym=tyList_803147C4=0x803147C4 --defsym=_Toy_80308F04=0x80308F04
          --defsym=TUL_CObjGetTop=0x80369C50 --defsym=TUL_CObjGetBottom=0x80369D18
          --defsym=TUL_CObjGetRight=0x80369EB8 --defsym=TUL_CObjGetLeft=0x80369DE4
          --defsym=OSReport=0x803456A8 --defsym=_Toy_80307828=0x80307828
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=_Toy_803062EC=0x803062EC --defsym=Toy_80306D70=0x80306D70
          --defsym=_Toy_803075E8=0x803075E8 --defsym=_Toy_80308DC8=0x80308DC8
          --defsym=TUL_CObjSetTop=0x80369CE4 --defsym=TUL_CObjSetBottom=0x80369DB0
          --defsym=TUL_CObjSetRight=0x80369F54 --defsym=TUL_CObjSetLeft=0x80369E84
          --defsym=_Toy_8030715C=0x8030715C --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=lb_8000D008=0x8000D008 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=Toy_8030813C=0x8030813C
          --defsym=lbArchive_80016EFC=0x80016EFC --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=Toy_803087F4=0x803087F4 --defsym=_Toy_803084A0=0x803084A0 --defsym=Toy_803083D8=0x803083D8)
