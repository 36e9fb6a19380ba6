# Guest code of the pindleby stage set-up's lockstep test: the init, the
# map-object creation, the shared entry points, map object 1's on-init,
# stage-start call and process, and the blocks' set-up, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pindleby_setup_lockstep SOURCES stage_pindleby_setup_lockstep.s
  BASE 0x80201FA0
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_801C39C0=0x801C39C0
          --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=grYelkGenerator_801CAE04=0x801CAE04
          --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=grAnime_801C8138=0x801C8138
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=mpLib_80058560=0x80058560
          --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=grAnime_801C7FF8=0x801C7FF8
          --defsym=Ground_801C10B8=0x801C10B8 --defsym=grPindleby_8020266C=0x8020266C --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grMaterial_801C8CFC=0x801C8CFC
          --defsym=grMaterial_801C8E68=0x801C8E68 --defsym=Ground_801C32D4=0x801C32D4
          --defsym=mpJointSetCb2=0x800581A4 --defsym=grMaterial_801C8DE0=0x801C8DE0
          --defsym=grMaterial_801C8E08=0x801C8E08)
