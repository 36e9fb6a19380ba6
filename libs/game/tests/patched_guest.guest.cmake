# Guest code of the playback variants' tests, written from the steps of the
# functions and of the codes that change them.
korv_guest_code(TARGET game_test_support NAME patched_gates_stages SOURCES patched_gates_stages.s BASE 0x80164430
  LDFLAGS --defsym=gmMainLib_8015EDA4=0x8015EDA4 --defsym=Stage_8022519C=0x8022519C --defsym=__shl2i=0x80322D30
          --defsym=gmMainLib_GetUnlockedCharactersBitmaskPtr=0x8015ED8C)
korv_guest_code(TARGET game_test_support NAME patched_gates_events SOURCES patched_gates_events.s BASE 0x801721EC
  LDFLAGS --defsym=gmMainLib_8015D94C=0x8015D94C --defsym=gmMainLib_8015D8D8=0x8015D8D8
          --defsym=gmMainLib_8015DA1C=0x8015DA1C --defsym=memzero=0x8000C160
          --defsym=gm_SetPendingGameMode=0x801A42E8 --defsym=gm_SetNewGameModePending=0x801A42D4)
korv_guest_code(TARGET game_test_support NAME patched_gates_trophies SOURCES patched_gates_trophies.s BASE 0x80304470
  LDFLAGS --defsym=Toy_80304B94=0x80304B94 --defsym=gm_IsCurrently1PMode=0x8016B498
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gmMainLib_GetTrophyFlags=0x8015CC78)
korv_guest_code(TARGET game_test_support NAME patched_exi_probe SOURCES patched_exi_probe.s BASE 0x80346218)
# The saved-progress checks that the general codes change, written from their
# steps, one image per stretch of the guest's code.
set(patched_unlock_callees --defsym=gmMainLib_8015DA90=0x8015DA90 --defsym=lbTime_GetTimeInSeconds=0x8000AFBC
    --defsym=gmMainLib_8015D9F4=0x8015D9F4 --defsym=gmMainLib_8015DA40=0x8015DA40
    --defsym=gmMainLib_GetUnlockedCharactersBitmaskPtr=0x8015ED8C --defsym=__shl2i=0x80322D30)
korv_guest_code(TARGET game_test_support NAME patched_unlock_messages SOURCES patched_unlock_messages.s
  BASE 0x8015D94C LDFLAGS ${patched_unlock_callees})
korv_guest_code(TARGET game_test_support NAME patched_unlock_options SOURCES patched_unlock_options.s
  BASE 0x8015EDD4)
korv_guest_code(TARGET game_test_support NAME patched_unlock_kinds SOURCES patched_unlock_kinds.s
  BASE 0x80164840 LDFLAGS ${patched_unlock_callees})
# The low-memory routines' injected code, written from their steps.
korv_guest_code(TARGET game_test_support NAME patched_stubs SOURCES patched_stubs.s BASE 0x80006000)
# TUL_OSInit and Bootloader/main, the code list loader at its call of
# OSSetArenaLo (placed where a test puts the loaded list's codes).
korv_guest_code(TARGET game_test_support NAME patched_os_init SOURCES patched_os_init.s BASE 0x80375304)
korv_guest_code(TARGET game_test_support NAME patched_boot_loader_code SOURCES patched_boot_loader_code.s
  BASE 0x80700000)
korv_guest_code(TARGET game_test_support NAME patched_mode_loop SOURCES patched_mode_loop.s BASE 0x801A4510)
korv_guest_code(TARGET game_test_support NAME patched_crowd_flush SOURCES patched_crowd_flush.s BASE 0x803219AC)
korv_guest_code(TARGET game_test_support NAME patched_scene_start SOURCES patched_scene_start.s BASE 0x801A4BD4)
korv_guest_code(TARGET game_test_support NAME patched_stock_steal SOURCES patched_stock_steal.s BASE 0x8016B918)
korv_guest_code(TARGET game_test_support NAME patched_match_frame SOURCES patched_match_frame.s BASE 0x8016CFE0)
korv_guest_code(TARGET game_test_support NAME patched_developer_frame SOURCES patched_developer_frame.s
  BASE 0x80225754)
korv_guest_code(TARGET game_test_support NAME patched_pad_raw SOURCES patched_pad_raw.s BASE 0x803769FC)
korv_guest_code(TARGET game_test_support NAME patched_name_tag SOURCES patched_name_tag.s BASE 0x802FCC44
  LDFLAGS --defsym=lbVector_WorldToScreen=0x8000E210 --defsym=Camera_80030A50=0x80030A50
          --defsym=Player_GetPlayerState=0x800322C0 --defsym=Player_GetPlayerSlotType=0x8003241C
          --defsym=Player_LoadPlayerCoords=0x800326CC --defsym=Player_GetStocks=0x80033BD8
          --defsym=Player_GetNametagSlotID=0x8003556C --defsym=Player_80036058=0x80036058
          --defsym=Player_800360D8=0x800360D8 --defsym=gm_8016B258=0x8016B258
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=TUL_JObjClearFlags=0x80371F00 --defsym=__assert=0x80388220
          --defsym=TUL_SisLib_803A746C=0x803A746C)
korv_guest_code(TARGET game_test_support NAME patched_stage_file SOURCES patched_stage_file.s BASE 0x80016580
  LDFLAGS --defsym=lbFileGetFullName=0x80016204 --defsym=DVDConvertPathToEntrynum=0x8033796C
          --defsym=OSDisableInterrupts=0x80347364 --defsym=OSRestoreInterrupts=0x8034738C
          --defsym=DVDFastOpen=0x80337C60 --defsym=DVDClose=0x80337CD4 --defsym=OSReport=0x803456A8
          --defsym=__assert=0x80388220 --defsym=TUL_DevComRequest=0x8038F6D4)
korv_guest_code(TARGET game_test_support NAME patched_costume_check SOURCES patched_costume_check.s BASE 0x8016DCC0
  LDFLAGS --defsym=memzero=0x8000C160 --defsym=Camera_SetQuakeScale=0x80030E34
          --defsym=Player_InitAllPlayers=0x80036D58 --defsym=fn_8016D8AC=0x8016D8AC
          --defsym=Player_SetSlottype=0x8003254C --defsym=fn_8016A09C=0x8016A09C)
korv_guest_code(TARGET game_test_support NAME patched_game_end SOURCES patched_game_end.s BASE 0x8016D800
  LDFLAGS --defsym=gm_801A4B60=0x801A4B60 --defsym=fn_8016CFE0=0x8016CFE0 --defsym=fn_8016D634=0x8016D634
          --defsym=fn_80180AC0=0x80180AC0)
korv_guest_code(TARGET game_test_support NAME patched_clean_patches SOURCES patched_clean_patches.s BASE 0x8016E9C8
  LDFLAGS --defsym=gm_80166378=0x80166378 --defsym=fn_8016C46C=0x8016C46C --defsym=fn_8016C4F4=0x8016C4F4
          --defsym=fn_8017F294=0x8017F294 --defsym=Ground_801C5ABC=0x801C5ABC
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=Player_GetPlayerSlotType=0x8003241C
          --defsym=Player_GetPlayerCharacter=0x80032330 --defsym=gm_CKindToSelKind=0x80164024
          --defsym=gmMainLib_8015D00C=0x8015D00C)
korv_guest_code(TARGET game_test_support NAME patched_spawn_override SOURCES patched_spawn_override.s BASE 0x8016E2BC
  LDFLAGS --defsym=Player_GetPlayerSlotType=0x8003241C --defsym=Stage_80224E64=0x80224E64
  --defsym=Player_GetFacingDirection=0x80033024 --defsym=Player_GetTeam=0x80033370
  --defsym=Player_SetFacingDirection=0x80033094 --defsym=Player_80036DA4=0x80036DA4
  --defsym=Stage_80224DC8=0x80224DC8 --defsym=Player_80032768=0x80032768 --defsym=Player_GetPadPort=0x8003345C
  --defsym=gm_80160854=0x80160854 --defsym=fn_80160840=0x80160840 --defsym=Player_SetUnk45=0x800364BC
  --defsym=Player_80031AD0=0x80031AD0 --defsym=lbAudioAx_800237A8=0x800237A8
  --defsym=Player_GetCostumeId=0x80033198 --defsym=Player_GetPlayerCharacter=0x80032330
  --defsym=fn_80169C54=0x80169C54 --defsym=fn_80169F50=0x80169F50 --defsym=fn_8016DEEC=0x8016DEEC
  --defsym=fn_8016E124=0x8016E124)
korv_guest_code(TARGET game_test_support NAME patched_sound_start SOURCES patched_sound_start.s BASE 0x8038CFF4
  LDFLAGS --defsym=OSDisableInterrupts=0x80347364 --defsym=OSRestoreInterrupts=0x8034738C
          --defsym=AXDriverUnlink=0x8038BB9C --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220)
# The scene unit's code with the frame loop's playback sites and codes.
korv_guest_code(TARGET game_test_support NAME patched_frame_loop SOURCES patched_frame_loop.s BASE 0x801A45E8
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
