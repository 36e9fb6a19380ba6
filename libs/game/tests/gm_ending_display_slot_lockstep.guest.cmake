# Guest code of the ending display's slot placement lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_ending_display_slot_lockstep SOURCES gm_ending_display_slot_lockstep.s
  BASE 0x801A85E4
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
