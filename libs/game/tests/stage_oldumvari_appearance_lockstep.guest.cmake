# Guest code of the Umvari stage's appearance lockstep test: the random
# appearance process, written from its steps at its guest address; its
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_oldumvari_appearance_lockstep
  SOURCES stage_oldumvari_appearance_lockstep.s
  BASE 0x8020F088
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
          --defsym=grAnime_801C8138=0x801C8138 --defsym=grAnime_801C83D0=0x801C83D0)
