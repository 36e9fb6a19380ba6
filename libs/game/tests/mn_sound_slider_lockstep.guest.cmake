# Guest code of the sound options' balance slider lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_sound_slider_lockstep SOURCES mn_sound_slider_lockstep.s
  BASE 0x802492CC
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030 --defsym=lb_80011E24=0x80011E24
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=gm_801602C0=0x801602C0
          --defsym=gmMainLib_8015ED80=0x8015ED80 --defsym=lbCardGame_SaveChanges=0x8001CE00
          --defsym=mn_80229894=0x80229894 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
          --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A6368=0x803A6368
          --defsym=mn_8022F298=0x8022F298 --defsym=TUL_JObjAnimAll=0x80370928 --defsym=mn_8022F3D8=0x8022F3D8
          --defsym=lbAudioAx_80024C08=0x80024C08)
