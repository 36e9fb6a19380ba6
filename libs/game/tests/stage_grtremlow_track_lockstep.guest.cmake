# Guest code of the race track's track update lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grtremlow_track_lockstep
  SOURCES stage_grtremlow_track_lockstep.s
  BASE 0x801EBAF8
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=grTremlow_801EB4AC=0x801EB4AC --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=grTremlow_801EC58C=0x801EC58C --defsym=atan2f=0x80022C30 --defsym=lbVector_Diff=0x8000D4F8
          --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240 --defsym=lbVector_Sub=0x8000D4C4
          --defsym=lbVector_Add=0x8000D46C --defsym=lbVector_Rotate=0x8000DB00 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
