# Guest code of the target-test template's lockstep test: grthestor's set-up,
# start step, map-object creator and shared map-object functions, and
# grtsaxil's set-up, creator and touch-line answer, written from their steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_target_test_template_lockstep
  SOURCES stage_target_test_template_lockstep.s
  BASE 0x80221930
  LDFLAGS --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=Ground_801C4210=0x801C4210
          --defsym=Ground_801C42AC=0x801C42AC --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8
          --defsym=grDisplay_801C5DB0=0x801C5DB0 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=grYelkGenerator_801CAE04=0x801CAE04
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=Ground_GetYakumonoParam=0x801C49F8
          --defsym=mpJointFromLine=0x80056B6C --defsym=mpLineGetKind=0x80054C6C)
