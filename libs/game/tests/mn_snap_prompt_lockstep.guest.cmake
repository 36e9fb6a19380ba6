# Guest code of the snapshot album's lockstep test: the labels, option
# poses, grid cursor, render gates, slot probe, icons, resting options,
# answer joints, reset and answer reading, written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_snap_prompt_lockstep SOURCES mn_snap_prompt_lockstep.s
  BASE 0x80253964
  LDFLAGS --defsym=TUL_GObj_JObjCallback=0x80391070 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=TUL_JObjClearFlags=0x80371F00 --defsym=lbLang_IsSavedLanguageJP=0x8000AE58
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=TUL_SisLib_803A7664=0x803A7664
          --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=lbSnap_8001D40C=0x8001D40C
          --defsym=lbSnap_8001D394=0x8001D394 --defsym=TUL_JObjReqAnim=0x8036F934
          --defsym=TUL_JObjAnim=0x80370780 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_SisLib_803A5CC4=0x803A5CC4)
