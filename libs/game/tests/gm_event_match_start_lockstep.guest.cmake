# Guest code of the event match start's lockstep test, written from its steps
# with its blocks at their guest addresses; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_event_match_start_lockstep SOURCES gm_event_match_start_lockstep.s
  BASE 0x801BC00C
  LDFLAGS --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=Player_800325C8=0x800325C8 --defsym=ftLib_LoadFighterCostume=0x80087508 --defsym=Player_80031DA8=0x80031DA8 --defsym=gmVs_GetSceneState=0x8016AE44 --defsym=gm_8016A9E8=0x8016A9E8 --defsym=lbBgFlash_SetFlashScale=0x80021A10 --defsym=Camera_SetQuakeScale=0x80030E34 --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObj_SetupProc=0x8038FD54)
