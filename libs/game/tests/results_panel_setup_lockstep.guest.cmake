# Guest code of the results panel set-up's lockstep test, written from its
# steps at its guest address (constants from a pool the test writes below
# r2; the callees are stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_panel_setup_lockstep
  SOURCES results_panel_setup_lockstep.s BASE 0x80178BB4
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_panel_setup_lockstep.ld
  --defsym=fn_80174274=0x80174274 --defsym=fn_80179854=0x80179854 --defsym=fn_80175DC8=0x80175DC8
  --defsym=fn_80175C5C=0x80175C5C --defsym=gm_WasMatchCanceled=0x801743A4 --defsym=TUL_TObjReqAnim=0x8035E7D4
  --defsym=TUL_TObjAnim=0x8035EB6C --defsym=TUL_AObjSetCurrentFrame=0x8036533C --defsym=TUL_AObjSetEndFrame=0x8036532C
  --defsym=mn_8022F3D8=0x8022F3D8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjGetDObj=0x80371BEC
  --defsym=lbDObjSetRateAll=0x8000BA44 --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4 --defsym=gm_80168B34=0x80168B34
  --defsym=fn_80174FD0=0x80174FD0 --defsym=gm_80160854=0x80160854 --defsym=TUL_AObjSetRate=0x8036530C
  --defsym=TUL_ForeachAnim=0x80364C08 --defsym=TUL_JObjAnimAll=0x80370928 --defsym=un_802FF128=0x802FF128)
