# Guest code of the final stage's lockstep test: the sway object's process and
# the background-colour fade step, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_last_lockstep SOURCES stage_last_lockstep.s
  BASE 0x8021ADD0
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC --defsym=lbVector_Sub=0x8000D4C4
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_EulerAnglesFromPartialONB=0x8000DFF4
          --defsym=Ground_801C205C=0x801C205C --defsym=Camera_SetBackgroundColor=0x80030740)
