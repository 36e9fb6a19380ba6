# Guest code of the name menu's lockstep test: the cursor move with its
# column scrolls, the scroll bar's thumb and the joint translation setters,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_name_lockstep SOURCES mn_name_lockstep.s
  BASE 0x80237D94
  LDFLAGS --defsym=mnName_GetColumnCount=0x80238698 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=mnName_802385A0=0x802385A0 --defsym=GetNameCount=0x80237594
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
