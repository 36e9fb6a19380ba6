# Guest code of the ordinary trophy viewer's proc for the lockstep bench that
# runs it over many frames, written from its blocks at its guest address (the
# generator beside it writes the .s); its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_first_viewer_frames_lockstep
  SOURCES ty_toy_first_viewer_frames_lockstep.s
  BASE 0x80309404
  LDFLAGS --defsym=TUL_CObjGetEyePosition=0x80368784 --defsym=_Toy_80309338=0x80309338
          --defsym=gm_801677E8=0x801677E8 --defsym=_Toy_8030715C=0x8030715C --defsym=mn_8022F218=0x8022F218
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=TUL_GObjProc_RemoveProc=0x8038FE24
          --defsym=Toy_80310660=0x80310660 --defsym=TUL_GObj_80390CD4=0x80390CD4 --defsym=mn_8022F268=0x8022F268
          --defsym=tyList_803147C4=0x803147C4 --defsym=gm_IsCurrently1PMode=0x8016B498
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gmMainLib_GetTrophyCount=0x8015CC90
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=TUL_CObjGetTop=0x80369C50
          --defsym=TUL_CObjGetBottom=0x80369D18 --defsym=TUL_CObjGetRight=0x80369EB8
          --defsym=TUL_CObjGetLeft=0x80369DE4 --defsym=_Toy_80308F04=0x80308F04
          --defsym=TUL_CObjGetInterest=0x803686AC --defsym=_Toy_803102C4=0x803102C4
          --defsym=lbArchive_80016EFC=0x80016EFC --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=Toy_8030813C=0x8030813C --defsym=_Toy_80307828=0x80307828 --defsym=Toy_803087F4=0x803087F4
          --defsym=_Toy_803084A0=0x803084A0 --defsym=Toy_803083D8=0x803083D8 --defsym=Toy_80306D70=0x80306D70
          --defsym=_Toy_803075E8=0x803075E8 --defsym=_Toy_80307F64=0x80307F64 --defsym=_Toy_80308DC8=0x80308DC8)
