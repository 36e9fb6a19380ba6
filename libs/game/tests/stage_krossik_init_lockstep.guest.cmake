# Guest code of the krossik stage init's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_init_lockstep SOURCES stage_krossik_init_lockstep.s
  BASE 0x801F686C
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=setupStageCallbacks=0x801F71E8
          --defsym=Ground_801C3260=0x801C3260 --defsym=Stage_80225194=0x80225194
          --defsym=Ground_801C0498=0x801C0498 --defsym=grKrossik_801F993C=0x801F993C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4)
