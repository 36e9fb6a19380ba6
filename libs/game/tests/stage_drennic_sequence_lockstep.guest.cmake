# Guest code of the ship stage's background sequence lockstep test: the
# sequence's on-init and process and the parameter switch, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_drennic_sequence_lockstep SOURCES stage_drennic_sequence_lockstep.s
  BASE 0x80204428
  LDFLAGS --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=Ground_801C5440=0x801C5440
          --defsym=mpLib_80057BC0=0x80057BC0 --defsym=mpJointListAdd=0x80057638
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_JObjGetFlags=0x80371CE8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=grAnime_801C84A4=0x801C84A4 --defsym=Ground_801C498C=0x801C498C
          --defsym=TUL_AObjReqAnim=0x8036410C --defsym=TUL_ForeachAnim=0x80364C08
          --defsym=grAnime_801C8318=0x801C8318 --defsym=Ground_801C53EC=0x801C53EC
          --defsym=lbAudioAx_80024D78=0x80024D78
          --defsym=Ground_801C052C=0x801C052C --defsym=Ground_801C05D4=0x801C05D4
          --defsym=Ground_801C0544=0x801C0544 --defsym=Ground_801C058C=0x801C058C
          --defsym=Ground_801C05EC=0x801C05EC --defsym=Ground_801C05A4=0x801C05A4
          --defsym=Ground_801C055C=0x801C055C --defsym=Ground_801C05BC=0x801C05BC
          --defsym=Ground_801C0574=0x801C0574)
