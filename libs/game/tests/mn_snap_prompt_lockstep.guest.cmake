# Guest code of the snapshot album's prompt lockstep test: the option poses,
# the render gates, the answer joints and the answer reading, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_snap_prompt_lockstep SOURCES mn_snap_prompt_lockstep.s
  BASE 0x80253AE4
  LDFLAGS --defsym=TUL_GObj_JObjCallback=0x80391070 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=TUL_JObjClearFlags=0x80371F00 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=lbAudioAx_80024030=0x80024030)
