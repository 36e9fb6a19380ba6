# Guest code of the race-track cars' state-change lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_state_lockstep SOURCES stage_tremlow_state_lockstep.s
  BASE 0x801EE398
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_801C0498=0x801C0498
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50
          --defsym=grTremlow_801EC58C=0x801EC58C --defsym=Ground_801C5440=0x801C5440
          --defsym=Ground_801C5630=0x801C5630 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220)
