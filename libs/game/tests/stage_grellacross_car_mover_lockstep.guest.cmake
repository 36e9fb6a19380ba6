# Guest code of the race-track stage's car mover lockstep test, written from
# the mover's steps at its guest address; its callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grellacross_car_mover_lockstep
  SOURCES stage_grellacross_car_mover_lockstep.s BASE 0x801F1A34
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=Camera_GetTransformPosition=0x80030788
    --defsym=splGetSplinePoint=0x80378A94 --defsym=lbShadow_8000E9F0=0x8000E9F0 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=lbVector_Sub=0x8000D4C4 --defsym=lbVector_Add=0x8000D46C --defsym=lbVector_Diff=0x8000D4F8
    --defsym=lbVector_Normalize=0x8000D2EC --defsym=PSVECCrossProduct=0x80342E58 --defsym=Ground_801C5AEC=0x801C5AEC
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220 --defsym=grLib_801C96F8=0x801C96F8
    --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_801C5440=0x801C5440
    --defsym=Ground_801C5630=0x801C5630 --defsym=Ground_801C53EC=0x801C53EC --defsym=Camera_RequestQuake=0x80030E44
    --defsym=grLib_801C98A0=0x801C98A0 --defsym=TUL_JObjUnref=0x8037115C --defsym=Ground_801C13D0=0x801C13D0
    --defsym=TUL_JObjAddChild=0x803717A8 --defsym=grMaterial_801C8CFC=0x801C8CFC
    --defsym=grMaterial_801C8DE0=0x801C8DE0 --defsym=grMaterial_801C8E08=0x801C8E08
    --defsym=grMaterial_801C8CDC=0x801C8CDC --defsym=grEllacross_801F2AB0=0x801F2AB0)
