# Guest code of the jungle stage's set-up lockstep test: the bridge's late
# set-up and contact push and the capture object's on-init and fighter
# capture callback written from their steps at their guest addresses; the
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grmobrath_capture_setup SOURCES stage_grmobrath_capture_setup.s
  BASE 0x801D542C
  LDFLAGS --defsym=mpJointSetCb1=0x800580C8 --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580
          --defsym=grAnime_801C8138=0x801C8138 --defsym=grMaterial_801C94D8=0x801C94D8
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC --defsym=Ground_801C4D70=0x801C4D70
          --defsym=mpVtxGetPos=0x800566D8 --defsym=Ground_801C4DA0=0x801C4DA0 --defsym=ftLib_GetPos=0x80086644
          --defsym=Ground_801C5440=0x801C5440 --defsym=grMaterial_801C9604=0x801C9604
          --defsym=efSync_Spawn=0x8005FDDC --defsym=ftLib_StartRumble=0x80086C18)
