# Guest code of the event input proc's call-site lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_event_sites_lockstep SOURCES mn_event_sites_lockstep.s
  BASE 0x8024D864
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030 --defsym=mn_80229894=0x80229894
          --defsym=mnEvent_8024E524=0x8024E524 --defsym=gm_801BEB74=0x801BEB74 --defsym=mn_802295AC=0x802295AC
          --defsym=gm_801677E8=0x801677E8 --defsym=mn_80229860=0x80229860 --defsym=mnEvent_8024CE74=0x8024CE74
          --defsym=mnEvent_8024D15C=0x8024D15C --defsym=gm_801BEBA8=0x801BEBA8 --defsym=gm_801BEBF8=0x801BEBF8
          --defsym=mnEvent_8024D0CC=0x8024D0CC --defsym=mnEvent_8024D7E0=0x8024D7E0
          --defsym=mnEvent_8024D5B0=0x8024D5B0 --defsym=lb_80011E24=0x80011E24 --defsym=gm_801BEBC0=0x801BEBC0
          --defsym=gm_801BEB8C=0x801BEB8C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=mnEvent_8024D014=0x8024D014 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
