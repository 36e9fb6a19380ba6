# Guest code of the mode unit's lockstep tests, written from the steps at
# the functions' guest addresses; callees are host stand-ins or ports.
korv_guest_code(TARGET game_test_support NAME gm_shell_modes SOURCES gm_shell_modes.s BASE 0x801A3F48
  LDFLAGS --defsym=lbDvd_80018CF4=0x80018CF4 --defsym=TUL_SisLib_803A6048=0x803A6048
  --defsym=lbDvd_GetPreloadCacheScene=0x8001822C --defsym=lbHeap_80015BB8=0x80015BB8
  --defsym=lbDvd_80018254=0x80018254 --defsym=lbCardNew_ForgetMemory=0x8001C5A4 --defsym=lbCardGame_Reset=0x8001D1F4
  --defsym=lbSnap_8001E27C=0x8001E27C --defsym=Toy_803127D4=0x803127D4 --defsym=tyDisplay_8031C8B8=0x8031C8B8
  --defsym=gm_FindGameSceneHandler=0x801A4CE0 --defsym=gm_801A4BD4=0x801A4BD4 --defsym=gm_801A4B88=0x801A4B88
  --defsym=gm_801A4D34=0x801A4D34 --defsym=lb_8001CDB4=0x8001CDB4 --defsym=lbCardNew_CompleteAllTasks=0x8001B760
  --defsym=lbMzmv_8001F800=0x8001F800 --defsym=lbAudioAx_80027DBC=0x80027DBC --defsym=TUL_PadReset=0x80377D18
  --defsym=lbCardNew_CompleteNextTask=0x8001B6F8 --defsym=DVDCheckDisk=0x80339F50 --defsym=OSResetSystem=0x8034844C
  --defsym=TUL_DevComIsBusy=0x8038EA50 --defsym=gmMainLib_8015FBA4=0x8015FBA4 --defsym=gm_GetAllGameModes=0x801A50AC
  --defsym=memzero=0x8000C160 --defsym=gm_801A3EF4=0x801A3EF4
  --defsym=gm_ChangeGameModeAfterCurrentScene=0x801A42F8 --defsym=TUL_VISetBlack=0x803767A0
  --defsym=lbDvd_80018F58=0x80018F58)
