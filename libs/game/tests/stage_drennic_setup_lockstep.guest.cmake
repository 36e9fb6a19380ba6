# Guest code of the ship stage's set-up lockstep test: the event spawner, the
# stage set-up and the light-flag pass, written from their steps at their
# guest addresses; their callees, the creation function among them, are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_drennic_setup_lockstep SOURCES stage_drennic_setup_lockstep.s
  BASE 0x8020362C
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=grDrennic_80203EAC=0x80203EAC --defsym=Ground_GetYakumonoParam=0x801C49F8
          --defsym=Stage_80225194=0x80225194 --defsym=grAnime_801C8138=0x801C8138
          --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4
          --defsym=lb_80011A50=0x80011A50 --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=Ground_801C498C=0x801C498C --defsym=TUL_AObjSetFlags=0x8036401C
          --defsym=TUL_ForeachAnim=0x80364C08)
