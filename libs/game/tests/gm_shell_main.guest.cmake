# Guest code of the guest entry's lockstep tests, written from the steps at
# the functions' guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_shell_main SOURCES gm_shell_main.s BASE 0x8015FD24
  LDFLAGS --defsym=PADSetSpec=0x8034DF60 --defsym=TUL_PadInit=0x80377D98
  --defsym=DVDConvertPathToEntrynum=0x8033796C --defsym=__assert=0x80388220
  --defsym=OSInit=0x80342FC8 --defsym=VIInit=0x8034EE9C --defsym=DVDInit=0x80337DE8 --defsym=PADInit=0x8034D7EC
  --defsym=CARDInit=0x803530E4 --defsym=OSInitAlarm=0x80343720 --defsym=db_GetGameLaunchButtonState=0x80225374
  --defsym=OSGetConsoleSimulatedMemSize=0x80347BF0 --defsym=OSAllocFromArenaHi=0x80344514
  --defsym=OSGetArenaHi=0x803444C8 --defsym=OSGetArenaLo=0x803444D0 --defsym=TUL_SetInitParameter=0x803756F8
  --defsym=db_SetupCrashHandler=0x80228C4C --defsym=TUL_AllocateXFB=0x80374F7C --defsym=TUL_AllocateFifo=0x80375194
  --defsym=GXInit=0x8033A780 --defsym=TUL_GXSetFifoObj=0x80374F60 --defsym=TUL_InitComponent=0x80374E48
  --defsym=GXSetMisc=0x8033CBC0 --defsym=OSGetTick=0x8034C408 --defsym=lbAudioAx_8002838C=0x8002838C
  --defsym=lb_80019AAC=0x80019AAC --defsym=TUL_VISetUserPostRetraceCallback=0x80375934
  --defsym=TUL_VISetUserGXDrawDoneCallback=0x8037598C --defsym=TUL_VISetBlack=0x803767A0
  --defsym=lbMemory_8001564C=0x8001564C --defsym=lbHeap_80015F3C=0x80015F3C --defsym=lbDvd_80018F68=0x80018F68
  --defsym=lbArq_80014D2C=0x80014D2C --defsym=lbCardNew_Init=0x8001C5BC --defsym=lbCardGame_Init=0x8001D21C
  --defsym=lbSnap_8001E290=0x8001E290 --defsym=gmMainLib_8015FCC0=0x8015FCC0 --defsym=lbMzmv_8001F87C=0x8001F87C
  --defsym=TUL_SisLib_803A6048=0x803A6048 --defsym=gmMainLib_8015FBA4=0x8015FBA4 --defsym=tul_803931A4=0x803931A4
  --defsym=tul_80393A54=0x80393A54 --defsym=tul_80393A04=0x80393A04 --defsym=OSReport=0x803456A8
  --defsym=tul_80392E80=0x80392E80 --defsym=db_InitScreenshot=0x8022886C
  --defsym=lbLang_GetLanguageSetting=0x8000AD8C --defsym=lbLang_GetSavedLanguage=0x8000ADF4
  --defsym=lbMemory_800154BC=0x800154BC --defsym=lbTime_GetTimeInSeconds=0x8000AFBC --defsym=gm_801692E8=0x801692E8
  --defsym=db_EnableItemSpawns=0x80225D40 --defsym=db_ClearFPUExceptions=0x80228A64 --defsym=gm_801A4510=0x801A4510)
