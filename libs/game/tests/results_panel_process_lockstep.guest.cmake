# Guest code of the results panel process's lockstep test: the process, the
# reveal and the wait for a press, written from their steps at their guest
# addresses (the callees are stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_panel_process_lockstep
  SOURCES results_panel_process_lockstep.s BASE 0x80177748
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_panel_process_lockstep.ld
  --defsym=fn_80174274=0x80174274 --defsym=gm_WasMatchCanceled=0x801743A4 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=gm_SetDbPauseFlag=0x801A4634 --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=fn_80168E54=0x80168E54
  --defsym=fn_801791E4=0x801791E4 --defsym=fn_80178BB4=0x80178BB4 --defsym=TUL_JObjAnimAll=0x80370928
  --defsym=lbGetJObjCurrFrame=0x8000BDB4 --defsym=lb_8000BA0C=0x8000BA0C --defsym=fn_80178050=0x80178050
  --defsym=gm_801A4B60=0x801A4B60 --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=gm_80168B34=0x80168B34
  --defsym=TUL_ForeachAnim=0x80364C08)
