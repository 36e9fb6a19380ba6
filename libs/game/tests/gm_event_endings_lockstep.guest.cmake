# Guest code of the event endings' lockstep test, written from their steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_event_endings_lockstep SOURCES gm_event_endings_lockstep.s
  BASE 0x801BC4F4
  LDFLAGS --defsym=gmMainLib_8015CF5C=0x8015CF5C --defsym=gm_GetFrameCount=0x8016AEDC --defsym=Player_GetPlayerSlotType=0x8003241C --defsym=Player_GetKOsByPlayerIndex=0x80034F24 --defsym=pl_8003FBFC=0x8003FBFC --defsym=Player_80036844=0x80036844 --defsym=lbAudioAx_80028B90=0x80028B90 --defsym=gm_SetGameSpeed=0x8016B274 --defsym=gm_8016B33C=0x8016B33C --defsym=gm_8016B350=0x8016B350 --defsym=gm_8016B364=0x8016B364 --defsym=gm_8016B328=0x8016B328 --defsym=TUL_GObjFree=0x80390228 --defsym=gm_8016AEEC=0x8016AEEC --defsym=gm_8016AEFC=0x8016AEFC --defsym=Player_80036394=0x80036394)
