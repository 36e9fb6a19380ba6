# Guest code of the quarnth stage's scheduled level lockstep tests, written
# from the function's steps at its guest address; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grquarnth_level_lockstep SOURCES stage_grquarnth_level_lockstep.s
  BASE 0x801D99E0
  LDFLAGS --defsym=Camera_RequestQuake=0x80030E44 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580
    --defsym=Ground_801C53EC=0x801C53EC --defsym=grQuarnth_801DA0C4=0x801DA0C4
    --defsym=grQuarnth_801DA254=0x801DA254 --defsym=Ground_801C3FA4=0x801C3FA4
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_801C438C=0x801C438C)
