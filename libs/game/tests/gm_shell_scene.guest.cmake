# Guest code of the scene unit's lockstep tests, written from the steps at
# the functions' guest addresses; callees are host stand-ins or ports.
korv_guest_code(TARGET game_test_support NAME gm_shell_scene SOURCES gm_shell_scene.s BASE 0x801A45E8
  LDFLAGS --defsym=__shl2i=0x80322D30 --defsym=lbHeap_80015DF8=0x80015DF8 --defsym=OSReport=0x803456A8
  --defsym=tulDumpClassStat=0x80382854 --defsym=TUL_ObjDumpStat=0x803755F8 --defsym=db_PrintEntityCounts=0x802255D4
  --defsym=db_PrintThreadInfo=0x802256CC --defsym=TUL_Leak_80387DF8=0x80387DF8 --defsym=gm_801653C8=0x801653C8
  --defsym=gm_80165388=0x80165388 --defsym=__cvt_dbl_usll=0x80322E54 --defsym=lb_80019880=0x80019880
  --defsym=TUL_GObjSetInitDefaults=0x803912E0 --defsym=TUL_GObj_803912A8=0x803912A8
  --defsym=TUL_SObjLib_803A44A4=0x803A44A4 --defsym=TUL_GObjInit=0x80391304 --defsym=tul_80392474=0x80392474
  --defsym=un_802FF78C=0x802FF78C --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObj_SetupProc=0x8038FD54
  --defsym=gm_801A3E88=0x801A3E88 --defsym=lbAudioAx_8002835C=0x8002835C --defsym=lb_80014534=0x80014534
  --defsym=gm_GetAllGameScenes=0x801A50A0 --defsym=gm_801677C0=0x801677C0 --defsym=TUL_PadFlushQueue=0x80376D04
  --defsym=lbCardGame_InitScene=0x8001CF18 --defsym=tul_80392E80=0x80392E80 --defsym=lb_80019894=0x80019894
  --defsym=lb_800195D0=0x800195D0 --defsym=TUL_PadGetResetSwitch=0x803769D8 --defsym=TUL_PerfSetStartTime=0x8037E214
  --defsym=lb_800198E0=0x800198E0 --defsym=lb_80019900=0x80019900 --defsym=lb_80019A30=0x80019A30
  --defsym=gm_EvaluateAllControllerInputs=0x801A3A74 --defsym=db_CheckScreenshot=0x8022887C
  --defsym=lbAudioAx_80027DF8=0x80027DF8 --defsym=TUL_GObj_RunProcs=0x80390CFC --defsym=TUL_PerfSetCPUTime=0x8037E23C
  --defsym=OSCheckActiveThreads=0x8034BCA0 --defsym=GXInvalidateVtxCache=0x8033C898
  --defsym=GXInvalidateTexAll=0x8033F270 --defsym=TUL_StartRender=0x80375538 --defsym=TUL_GObj_80390FC0=0x80390FC0
  --defsym=TUL_Init_803755A8=0x803755A8 --defsym=TUL_PerfSetDrawTime=0x8037E2B0 --defsym=TUL_VICopyXFBAsync=0x803761C0
  --defsym=db_TakeScreenshotIfPending=0x8022892C --defsym=TUL_PerfSetTotalTime=0x8037E328
  --defsym=TUL_PerfInitStat=0x8037E1BC --defsym=TUL_VIWaitXFBFlush=0x8037639C)
