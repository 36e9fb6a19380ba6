# Guest code of the final stage's second lockstep test: the demo set-up, the
# sway object's on-init, the background sequence's per-frame driver and the
# start of a colour fade, written from their steps at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_last_reader_lockstep SOURCES stage_last_reader_lockstep.s
  BASE 0x8021A620
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C4A08=0x801C4A08 --defsym=__assert=0x80388220
          --defsym=grMaterial_801C94D8=0x801C94D8 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Stage_80225194=0x80225194 --defsym=gm_8016ECE8=0x8016ECE8
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=Ground_801C2090=0x801C2090
          --defsym=grLast_8021C500=0x8021C500)
