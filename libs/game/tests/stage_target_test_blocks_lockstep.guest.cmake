# Guest code of grtduorask's lockstep test: its map object 2 on-init, the
# block items' damage callback and the block set-up, written from their steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_target_test_blocks_lockstep
  SOURCES stage_target_test_blocks_lockstep.s
  BASE 0x802210D8
  LDFLAGS --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=grAnime_801C8138=0x801C8138
          --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=efSync_Spawn=0x8005FDDC --defsym=Camera_RequestQuake=0x80030E44
          --defsym=Ground_801C53EC=0x801C53EC --defsym=grMaterial_801C8CDC=0x801C8CDC
          --defsym=Ground_801C33C0=0x801C33C0 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=grMaterial_801C8CFC=0x801C8CFC --defsym=grMaterial_801C8DE0=0x801C8DE0
          --defsym=grMaterial_801C8E08=0x801C8E08)
