# Guest code of the quarnth stage's swinging part lockstep tests, written
# from the function's steps at its guest address; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grquarnth_swing_lockstep SOURCES stage_grquarnth_swing_lockstep.s
  BASE 0x801DA528
  LDFLAGS --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=grAnime_801C78FC=0x801C78FC
    --defsym=grMaterial_801C8E08=0x801C8E08 --defsym=grMaterial_801C8E28=0x801C8E28 --defsym=TUL_Randf=0x80380528
    --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_801C53EC=0x801C53EC
    --defsym=ftLib_StartRumbleAll=0x80086C9C --defsym=grAnime_801C7B24=0x801C7B24
    --defsym=grAnime_801C83D0=0x801C83D0)
