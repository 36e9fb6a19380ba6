# Guest code of the floating-platform stage's camera-subject lockstep test,
# written from the steps of its two functions at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_subjects_lockstep SOURCES stage_nimbury_subjects_lockstep.s
  BASE 0x80212CD4
  LDFLAGS --defsym=Camera_80029020=0x80029020 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=TUL_JObjGetFlags=0x80371CE8)
