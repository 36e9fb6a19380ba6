# A floating platform's update step, written from its steps, with the
# recording code that sends a platform-height event.
korv_guest_code(TARGET game_test_support NAME patched_platform_step SOURCES patched_platform_step.s BASE 0x801CC358
  LDFLAGS --defsym=mpLib_80055E9C=0x80055E9C --defsym=grAnime_801C7FF8=0x801C7FF8
          --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220)
