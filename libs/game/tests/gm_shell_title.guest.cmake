# Guest code of the title unit's lockstep tests, written from the steps at
# the functions' guest addresses; callees are host stand-ins or ports.
korv_guest_code(TARGET game_test_support NAME gm_shell_title SOURCES gm_shell_title.s BASE 0x801A1498
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/gm_shell_title.ld --defsym=TUL_JObjReqAnimAll=0x8036F8BC
  --defsym=TUL_JObjAnimAll=0x80370928 --defsym=mn_8022ED6C=0x8022ED6C --defsym=mn_8022F298=0x8022F298
  --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
  --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_GObj_SetupProc=0x8038FD54
  --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gm_GetCurrentSceneIndex=0x801A42C4
  --defsym=lbMzmv_8001F614=0x8001F614 --defsym=gm_GetButtonsTriggered=0x801A36A0
  --defsym=gm_GetCurrentSceneExitData=0x801A4B9C --defsym=gm_801A4B60=0x801A4B60
  --defsym=lbAudioAx_80026F2C=0x80026F2C --defsym=lbAudioAx_8002702C=0x8002702C
  --defsym=lbAudioAx_80027168=0x80027168 --defsym=lbAudioAx_80027648=0x80027648
  --defsym=lbAudioAx_80024030=0x80024030 --defsym=gmMainLib_8015ECBC=0x8015ECBC)
