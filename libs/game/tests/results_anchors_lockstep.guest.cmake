# Guest code of the results anchors' lockstep test: the statistic column,
# the score line, the anchor sampling and the place badges, written from
# their steps at their guest addresses (constants read from a pool the test
# writes at 0x80B80000; the callees are stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_anchors_lockstep
  SOURCES results_anchors_lockstep.s BASE 0x80175240
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_anchors_lockstep.ld
  --defsym=fn_8017507C=0x8017507C --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=TUL_SisLib_803A6B98=0x803A6B98
  --defsym=TUL_SisLib_803A7548=0x803A7548 --defsym=TUL_SisLib_803A74F0=0x803A74F0 --defsym=fn_8017AE0C=0x8017AE0C
  --defsym=fn_8017B010=0x8017B010 --defsym=fn_8017B21C=0x8017B21C --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=fn_8017ADA8=0x8017ADA8 --defsym=fn_8017AD78=0x8017AD78 --defsym=fn_80175880=0x80175880
  --defsym=fn_801756E0=0x801756E0 --defsym=fn_8017556C=0x8017556C
  --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
  --defsym=GObj_SetupGXLink=0x8039069C --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=gm_8016895C=0x8016895C --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928
  --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=fn_80179F6C=0x80179F6C)
