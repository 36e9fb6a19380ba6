# Guest code of the bramwick1 block row's per-frame lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_bramwick1_row_frame_lockstep SOURCES stage_bramwick1_row_frame_lockstep.s
  BASE 0x801FB3F0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_Randi=0x80380580 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=grLib_801C9EE8=0x801C9EE8 --defsym=grMaterial_801C8E08=0x801C8E08
          --defsym=TUL_JObjGetDObj=0x80371BEC --defsym=TUL_JObjGetFlags=0x80371CE8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_DObjSetFlags=0x8035DDB8 --defsym=TUL_DObjClearFlags=0x8035DDD0
          --defsym=grBramwick1_801FBAA0=0x801FBAA0)
