# Guest code of the versus-like modes' lockstep tests: the stamina mode's
# rules, the tournament's and the versus mode's scene ends and the general
# character select's Decide, written from their steps at their guest
# addresses, linked with the callees' guest addresses.
set(gm_vs_modes_callees
    --defsym=Player_GetPlayerSlotType=0x8003241C --defsym=Player_GetStocks=0x80033BD8
    --defsym=Player_GetTeam=0x80033370 --defsym=Player_UpdateMatchFrameCount=0x80035184
    --defsym=gm_SetGameSpeed=0x8016B274 --defsym=gm_8016B33C=0x8016B33C --defsym=gm_8016B328=0x8016B328
    --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObj_SetupProc=0x8038FD54
    --defsym=gm_GetGameModeStateEnterData=0x801A427C --defsym=gm_GetGameModeStateExitData=0x801A4284
    --defsym=gm_SetNextGameModeStateId=0x801A42A0 --defsym=gm_GetTournamentData=0x8018F634
    --defsym=gm_8019A828=0x8019A828 --defsym=gmVsVantor_WasAnyPlayerHuman=0x801A52D0
    --defsym=gm_SetupHumanResultsScreen=0x8016260C --defsym=gm_80162800=0x80162800
    --defsym=gm_SetupResultsScreenPlayTime=0x801628C4 --defsym=gm_MatchHasMultipleWinners=0x80167140
    --defsym=gm_8018F1B0=0x8018F1B0 --defsym=gm_801688AC=0x801688AC --defsym=gm_8016247C=0x8016247C
    --defsym=gm_8019E634=0x8019E634 --defsym=gmVsVantor_ExitVs=0x801A5AF0 --defsym=gm_80162A98=0x80162A98
    --defsym=gm_RecordSelfDestructs=0x80162B4C --defsym=gm_80162A4C=0x80162A4C
    --defsym=gmVsVantor_GetVsData=0x801A5244)
korv_guest_code(TARGET game_test_support NAME gm_vs_modes_stamina SOURCES gm_vs_modes_stamina.s BASE 0x801B9600
  LDFLAGS ${gm_vs_modes_callees})
korv_guest_code(TARGET game_test_support NAME gm_vs_modes_scenes SOURCES gm_vs_modes_scenes.s BASE 0x801B15C8
  LDFLAGS ${gm_vs_modes_callees})
korv_guest_code(TARGET game_test_support NAME gm_vs_modes_hanyu SOURCES gm_vs_modes_hanyu.s BASE 0x801BEDA8
  LDFLAGS ${gm_vs_modes_callees})
