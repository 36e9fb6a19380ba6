# Guest code of the snapshot album's main proc lockstep test: the proc
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_snap_main_proc_lockstep SOURCES mn_snap_main_proc_lockstep.s
  BASE 0x802545C4
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjAnim=0x80370780
          --defsym=TUL_JObjReqAnim=0x8036F934 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=lbSnap_8001D338=0x8001D338 --defsym=mnSnap_80253E90=0x80253E90
          --defsym=lbCardNew_CompleteNextTask=0x8001B6F8 --defsym=lbSnap_8001D350=0x8001D350
          --defsym=mnSnap_80253964=0x80253964 --defsym=mnSnap_8025441C=0x8025441C
          --defsym=mnSnap_8025329C=0x8025329C --defsym=lbAudioAx_80024030=0x80024030
          --defsym=TUL_JObjSetFlags=0x80371D00 --defsym=TUL_JObjClearFlags=0x80371F00
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368 --defsym=mnSnap_8025409C=0x8025409C
          --defsym=mnSnap_80254014=0x80254014 --defsym=mnSnap_80253F60=0x80253F60
          --defsym=mnSnap_80253640=0x80253640 --defsym=mnSnap_80253BE0=0x80253BE0
          --defsym=mnSnap_80254298=0x80254298 --defsym=mnSnap_80253AE4=0x80253AE4
          --defsym=lbSnap_8001D5FC=0x8001D5FC --defsym=lbSnap_8001D7B0=0x8001D7B0
          --defsym=lbSnap_8001E058=0x8001E058 --defsym=lbSnap_8001DF6C=0x8001DF6C
          --defsym=lbSnap_8001D3CC=0x8001D3CC --defsym=lbSnap_8001D3B0=0x8001D3B0
          --defsym=lbSnap_8001D3E8=0x8001D3E8 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjSetMtxDirty=0x800C6AFC)
