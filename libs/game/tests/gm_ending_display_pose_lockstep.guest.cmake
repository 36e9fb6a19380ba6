# Guest code of the featured trophy's pose lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_ending_display_pose_lockstep SOURCES gm_ending_display_pose_lockstep.s
  BASE 0x801A8114
  LDFLAGS --defsym=Toy_803060BC=0x803060BC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
