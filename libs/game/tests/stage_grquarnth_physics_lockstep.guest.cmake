# Guest code of the quarnth stage's element physics lockstep tests, written
# from the function's steps at its guest address; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grquarnth_physics_lockstep SOURCES stage_grquarnth_physics_lockstep.s
  BASE 0x801DB3CC
  LDFLAGS --defsym=grQuarnth_801DB088=0x801DB088 --defsym=TUL_Randi=0x80380580)
