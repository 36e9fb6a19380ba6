# Guest code of the lockstep test of the krossik segment pair's placement, at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_placement_lockstep
  SOURCES stage_krossik_placement_lockstep.s
  BASE 0x801FA0BC
  LDFLAGS --defsym=grKrossik_801F993C=0x801F993C --defsym=setupStageCallbacks=0x801F71E8
          --defsym=__assert=0x80388220 --defsym=Ground_801C0498=0x801C0498
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_801C3214=0x801C3214
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=Ground_801C32AC=0x801C32AC
          --defsym=Ground_801C2D0C=0x801C2D0C --defsym=grKrossik_801FA854=0x801FA854)
