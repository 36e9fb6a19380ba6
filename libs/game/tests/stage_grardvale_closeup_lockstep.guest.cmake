# Guest code of the arena screen's close-up framing, written from its steps
# at its guest address; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grardvale_closeup_lockstep
  SOURCES stage_grardvale_closeup_lockstep.s BASE 0x801D32D0
  LDFLAGS --defsym=Camera_80030A50=0x80030A50 --defsym=Player_GetEntity=0x80034110
  --defsym=Player_8003219C=0x8003219C --defsym=ftLib_GetCameraSubjectBonePos=0x80086B90
  --defsym=lbVector_WorldToScreen=0x8000E210)
