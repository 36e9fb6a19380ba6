# Guest code of the trophy display scene's lockstep test: its lights and
# fog, entry and frame written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_scene_lockstep
  SOURCES ty_display_scene_lockstep.s
  BASE 0x8031B328
  LDFLAGS --defsym=OSReport=0x803456A8 --defsym=OSVozaz=0x80345728
          --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=GObj_Create=0x803901F0
          --defsym=Toy_LoadLObjList=0x80306EEC --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_LObjSetColor=0x80366CA4
          --defsym=TUL_FogLoadDesc=0x8037DC38 --defsym=TUL_MemAlloc=0x8037F1E4
          --defsym=Toy_80305C44=0x80305C44 --defsym=Toy_8031263C=0x8031263C --defsym=memzero=0x8000C160
          --defsym=Toy_GetTrophyTotal=0x80304870 --defsym=_tyDisplay_8031C1D0=0x8031C1D0
          --defsym=lbLang_IsSavedLanguageJP=0x8000AE58 --defsym=lbArchive_80016DBC=0x80016DBC
          --defsym=_tyDisplay_8031BBF4=0x8031BBF4 --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=lb_80013B14=0x80013B14 --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=TUL_GObj_80390CD4=0x80390CD4
          --defsym=_tyDisplay_8031B1FC=0x8031B1FC --defsym=_tyDisplay_8031BC54=0x8031BC54
          --defsym=_tyDisplay_80318CB4=0x80318CB4 --defsym=TUL_Randi=0x80380580
          --defsym=_tyDisplay_80319540=0x80319540 --defsym=_tyDisplay_80319994=0x80319994
          --defsym=_tyDisplay_80319EF0=0x80319EF0 --defsym=_tyDisplay_8031B850=0x8031B850
          --defsym=gm_801A4B60=0x801A4B60)
