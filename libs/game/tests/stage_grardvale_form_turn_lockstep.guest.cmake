# Guest code of the arena's rotating form's process, written from its steps
# at its guest address; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grardvale_form_turn_lockstep
  SOURCES stage_grardvale_form_turn_lockstep.s BASE 0x801D1B48
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80057BC0=0x80057BC0
  --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=mpLib_8005667C=0x8005667C)
