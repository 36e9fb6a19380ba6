# The alternate bracket scene's pose, plate and looping panel procs written
# from their steps, linked with the callees' guest addresses.
korv_guest_code(TARGET game_test_support NAME tou_alt_slot_lockstep SOURCES tou_alt_slot_lockstep.s
  BASE 0x8019C048
  LDFLAGS --defsym=gm_GetTournamentData=0x8018F634 --defsym=fn_8018F62C=0x8018F62C --defsym=__assert=0x80388220
  --defsym=fn_8018FDC4=0x8018FDC4 --defsym=fn_8019044C=0x8019044C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
  --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=TUL_SisLib_803A7548=0x803A7548)
