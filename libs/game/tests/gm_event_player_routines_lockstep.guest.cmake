# Guest code of the event mode's preload and player routines' lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_event_player_routines_lockstep SOURCES gm_event_player_routines_lockstep.s
  BASE 0x801BA938
  LDFLAGS --defsym=lbDvd_GetPreloadCacheScene=0x8001822C --defsym=lbDvd_80018254=0x80018254 --defsym=lbAudioAx_80026E84=0x80026E84 --defsym=lbAudioAx_80026EBC=0x80026EBC --defsym=lbAudioAx_80026F2C=0x80026F2C --defsym=lbAudioAx_8002702C=0x8002702C --defsym=lbAudioAx_80027168=0x80027168 --defsym=gm_SetupPlayerDefaults=0x8016795C --defsym=gm_GetGameModeStateEnterData=0x801A427C --defsym=TUL_Randi=0x80380580)
