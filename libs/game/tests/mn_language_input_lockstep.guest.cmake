# Guest code of the language options' input proc lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_language_input_lockstep SOURCES mn_language_input_lockstep.s
  BASE 0x8024BFE0
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030 --defsym=mn_80229894=0x80229894
          --defsym=lbLang_SetSavedLanguage=0x8000AE18 --defsym=lbCardGame_SaveChanges=0x8001CE00
          --defsym=lbAudioAx_80027AB0=0x80027AB0 --defsym=mn_80229860=0x80229860 --defsym=mn_8022F1A8=0x8022F1A8
          --defsym=lb_80011E24=0x80011E24 --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=mn_8022F3D8=0x8022F3D8
          --defsym=TUL_JObjAnimAll=0x80370928)
