# Guest code of the snapshot album's page loading lockstep test: the queue
# step, the read finisher and the page start written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_snap_pages_lockstep SOURCES mn_snap_pages_lockstep.s
  BASE 0x80253184
  LDFLAGS --defsym=lbSnap_8001E058=0x8001E058 --defsym=mnSnap_80254298=0x80254298
          --defsym=lbCardNew_CompleteNextTask=0x8001B6F8 --defsym=lbSnap_8001DE8C=0x8001DE8C
          --defsym=TUL_DObjClearFlags=0x8035DDD0 --defsym=TUL_DObjSetFlags=0x8035DDB8
          --defsym=__assert=0x80388220 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C)
