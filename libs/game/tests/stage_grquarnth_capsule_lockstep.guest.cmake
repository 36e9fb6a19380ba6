# Guest code of the quarnth stage's hazard capsule lockstep tests, written
# from the function's steps at its guest address; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grquarnth_capsule_lockstep SOURCES stage_grquarnth_capsule_lockstep.s
  BASE 0x801DBB60
  LDFLAGS --defsym=__assert=0x80388220 --defsym=grMaterial_801C8DE0=0x801C8DE0
    --defsym=grMaterial_801C8E08=0x801C8E08 --defsym=grMaterial_801C8E28=0x801C8E28)
