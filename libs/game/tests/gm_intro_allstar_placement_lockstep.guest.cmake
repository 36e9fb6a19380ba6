# Guest code of the all-star intro's placement proc lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_intro_allstar_placement_lockstep
  SOURCES gm_intro_allstar_placement_lockstep.s
  BASE 0x80186F6C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Player_GetEntityAtIndex=0x8003418C)
