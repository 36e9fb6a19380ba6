# Guest code of the free trophy viewer's frames in lockstep, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_free_viewer_frames_lockstep SOURCES ty_toy_free_viewer_frames_lockstep.s
  BASE 0x8030E110
  LDFLAGS --defsym=gm_801677E8=0x801677E8 --defsym=gm_IsCurrently1PMode=0x8016B498
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gmMainLib_GetTrophyCount=0x8015CC90
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=lbArchive_80016EFC=0x80016EFC --defsym=Toy_80310660=0x80310660
          --defsym=TUL_GObj_80390CD4=0x80390CD4 --defsym=tyList_803147C4=0x803147C4
          --defsym=TUL_CObjGetTop=0x80369C50 --defsym=TUL_CObjGetBottom=0x80369D18
          --defsym=TUL_CObjGetRight=0x80369EB8 --defsym=TUL_CObjGetLeft=0x80369DE4
          --defsym=TUL_CObjGetEyePosition=0x80368784 --defsym=TUL_CObjGetInterest=0x803686AC
          --defsym=_Toy_8030715C=0x8030715C --defsym=_Toy_80308F04=0x80308F04
          --defsym=_Toy_803102C4=0x803102C4 --defsym=Toy_8030813C=0x8030813C
          --defsym=_Toy_80307828=0x80307828 --defsym=Toy_803087F4=0x803087F4
          --defsym=Toy_80306D70=0x80306D70 --defsym=_Toy_803075E8=0x803075E8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C)
