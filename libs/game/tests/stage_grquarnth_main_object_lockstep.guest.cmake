# Guest code of the quarnth stage's main object lockstep tests, written from
# the function's steps at its guest address; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grquarnth_main_object_lockstep
  SOURCES stage_grquarnth_main_object_lockstep.s BASE 0x801D881C
  LDFLAGS --defsym=grQuarnth_801DA528=0x801DA528 --defsym=grAnime_801C7FF8=0x801C7FF8
    --defsym=grAnime_801C78FC=0x801C78FC --defsym=grQuarnth_801DAA08=0x801DAA08 --defsym=TUL_Randf=0x80380528
    --defsym=grQuarnth_801DB3CC=0x801DB3CC --defsym=grQuarnth_801DC260=0x801DC260
    --defsym=grQuarnth_801DBB60=0x801DBB60 --defsym=grQuarnth_801DC408=0x801DC408
    --defsym=grAnime_801C8098=0x801C8098 --defsym=grAnime_801C7980=0x801C7980 --defsym=grAnime_801C83D0=0x801C83D0
    --defsym=grQuarnth_801DAE70=0x801DAE70 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80057424=0x80057424 --defsym=__assert=0x80388220
    --defsym=mpVtxSetPos=0x800566F8 --defsym=mpLib_80055E24=0x80055E24 --defsym=mpLib_80057BC0=0x80057BC0
    --defsym=Ground_801C4368=0x801C4368 --defsym=grYelkGenerator_801CA43C=0x801CA43C
    --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=lb_800115F4=0x800115F4)
