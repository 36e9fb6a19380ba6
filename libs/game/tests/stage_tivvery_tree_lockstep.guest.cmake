# Guest code of the tivvery tree's lockstep test: its per-frame process,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tivvery_tree_lockstep SOURCES stage_tivvery_tree_lockstep.s
  BASE 0x80213C10
  LDFLAGS --defsym=__assert=0x80388220 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=grAnime_801C8138=0x801C8138 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=grAnime_801C84A4=0x801C84A4 --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
          --defsym=ftLib_GetOpponentsDir=0x800864A8 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=lb_80011A50=0x80011A50 --defsym=Camera_RequestQuake=0x80030E44 --defsym=it_802EE200=0x802EE200)
