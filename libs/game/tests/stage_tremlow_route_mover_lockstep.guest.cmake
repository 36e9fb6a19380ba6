# Guest code of the tremlow route mover's lockstep test: the car mover
# written from its steps at its guest address; its callees are host
# stand-ins, its normalise and next-sibling helpers the unit's ports.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_route_mover_lockstep
  SOURCES stage_tremlow_route_mover_lockstep.s
  BASE 0x8020CD20
  LDFLAGS --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644
          --defsym=splGetSplinePoint=0x80378A94 --defsym=lbShadow_8000E9F0=0x8000E9F0
          --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Add=0x8000D46C --defsym=atan2f=0x80022C30
          --defsym=PSVECCrossProduct=0x80342E58 --defsym=lbVector_RotateAboutUnitAxis=0x8000D8F4
          --defsym=grTremlowRoute_8020DD64=0x8020DD64 --defsym=Ground_801C5AEC=0x801C5AEC
          --defsym=Ground_801C0498=0x801C0498 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=grTremlowRoute_8020DA9C=0x8020DA9C --defsym=Camera_RequestQuake=0x80030E44
          --defsym=Ground_801C53EC=0x801C53EC --defsym=un_802FD604=0x802FD604)
