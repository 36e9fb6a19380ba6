# Guest code of the results winner mark's lockstep test: the mark's set-up,
# written from its steps at its guest address (constants from a pool the
# test writes at 0x80B7D000; the callees are stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_winner_mark_lockstep
  SOURCES results_winner_mark_lockstep.s BASE 0x80176F60
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_winner_mark_lockstep.ld
  --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44
  --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
  --defsym=lb_8000C0E8=0x8000C0E8 --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=fn_80176BF0=0x80176BF0
  --defsym=Player_GetTeam=0x80033370 --defsym=gm_80160854=0x80160854
  --defsym=TUL_AObjSetCurrentFrame=0x8036533C --defsym=TUL_AObjSetRate=0x8036530C
  --defsym=TUL_MObjAnim=0x803630FC --defsym=mn_8022F3D8=0x8022F3D8 --defsym=TUL_GObj_SetupProc=0x8038FD54
  --defsym=__assert=0x80388220 --defsym=fn_80176D3C=0x80176D3C)
