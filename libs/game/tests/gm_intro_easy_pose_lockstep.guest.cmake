# Guest code of the easy intro's pose lockstep test: both pose procs
# and its binders, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_intro_easy_pose_lockstep SOURCES gm_intro_easy_pose_lockstep.s
  BASE 0x8018325C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Player_GetEntity=0x80034110 --defsym=Player_GetEntityAtIndex=0x8003418C)
