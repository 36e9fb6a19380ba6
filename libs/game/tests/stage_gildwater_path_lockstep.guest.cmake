# Guest code of the gildwater path object's lockstep test: its per-frame step
# written from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_gildwater_path_lockstep SOURCES stage_gildwater_path_lockstep.s
  BASE 0x801FFADC
  LDFLAGS --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8 --defsym=__assert=0x80388220
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Sub=0x8000D4C4
          --defsym=lbVector_Add=0x8000D46C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_GetMapGObj=0x801C2BA4)
