# Guest code of the shrine stage's lockstep test: the set-up with its wind
# source, the map-object creation and the map objects' on-inits and process,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_shrine_lockstep SOURCES stage_shrine_lockstep.s
  BASE 0x80201C64
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_GetStageGObj=0x801C14D0
          --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=lb_80011A50=0x80011A50
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_InitMapColl=0x801C2ED0
          --defsym=Ground_801C10B8=0x801C10B8 --defsym=Ground_UpdateMapColl=0x801C2FE0
          --defsym=lb_800115F4=0x800115F4)
