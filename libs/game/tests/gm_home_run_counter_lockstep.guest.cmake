# Guest code of the home-run distance counter's lockstep test: the counter's
# process at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_home_run_counter_lockstep SOURCES gm_home_run_counter_lockstep.s
  BASE 0x80180C60
  LDFLAGS --defsym=Ground_801C57F0=0x801C57F0 --defsym=Ground_801C1DC0=0x801C1DC0
          --defsym=ifTime_HideTimers=0x802F405C --defsym=gm_8016AEEC=0x8016AEEC --defsym=gm_8016AEFC=0x8016AEFC
          --defsym=Player_80031790=0x80031790 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=gm_CKindToSelKind=0x80164024
          --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=lbAudioAx_80023870=0x80023870
          --defsym=Player_GetNametagSlotID=0x8003556C --defsym=gm_80167858=0x80167858
          --defsym=lbLang_IsSavedLanguageUS=0x8000AE90)
