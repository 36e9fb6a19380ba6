# Guest code of the mother-ship stage's lockstep tests: the trellion
# scheduler's reset and per-frame step, the trellion platform's update and the
# mother ship's excursion drive and drift, the surface test and camera bound
# written from their
# steps with the stage's load and wind-down and the map-object creator, and
# the two background lookups, the initial layout, chain step and layout from a
# scene value, the
# moving-line test and the three background objects' per-frame process laid
# out as their blocks, each at its guest address.
set(stage_grpelvorn_lockstep_callees
  --defsym=Stage_80225194=0x80225194 --defsym=TUL_Randi=0x80380580 --defsym=mpLib_80057BC0=0x80057BC0
  --defsym=Ground_801C4A08=0x801C4A08 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
  --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Ground_801C0498=0x801C0498
  --defsym=Ground_UpdateMapColl=0x801C2FE0)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_reset_lockstep
  SOURCES stage_grpelvorn_reset_lockstep.s BASE 0x801DCCFC LDFLAGS ${stage_grpelvorn_lockstep_callees})
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_platform_lockstep
  SOURCES stage_grpelvorn_platform_lockstep.s BASE 0x801DE568 LDFLAGS ${stage_grpelvorn_lockstep_callees})
set(stage_grpelvorn_block_callees
  --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=mpJointFromLine=0x80056B6C --defsym=OSReport=0x803456A8
  --defsym=__assert=0x80388220 --defsym=Ground_801C0498=0x801C0498)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_lookup_lockstep
  SOURCES stage_grpelvorn_lookup_lockstep.s BASE 0x801E0A74 LDFLAGS ${stage_grpelvorn_block_callees})
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_line_lockstep
  SOURCES stage_grpelvorn_line_lockstep.s BASE 0x801E2D90 LDFLAGS ${stage_grpelvorn_block_callees})
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_scroll_lockstep
  SOURCES stage_grpelvorn_scroll_lockstep.s BASE 0x801DFC98
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=grPelvorn_801E2EA0=0x801E2EA0
  --defsym=grPelvorn_801E03C8=0x801E03C8 --defsym=Ground_801C4A08=0x801C4A08
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_stage_lockstep
  SOURCES stage_grpelvorn_stage_lockstep.s BASE 0x801DD350
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=Ground_GetYakumonoParam=0x801C49F8
  --defsym=grPelvorn_801DD534=0x801DD534 --defsym=grPelvorn_801DCCFC=0x801DCCFC
  --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=lb_80011A50=0x80011A50
  --defsym=mpLib_80057BC0=0x80057BC0 --defsym=Ground_801C4A08=0x801C4A08 --defsym=Ground_801C53EC=0x801C53EC)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_scheduler_lockstep
  SOURCES stage_grpelvorn_scheduler_lockstep.s BASE 0x801DCE1C
  LDFLAGS ${stage_grpelvorn_lockstep_callees} --defsym=grPelvorn_801E0A74=0x801E0A74
  --defsym=grPelvorn_801DDD4C=0x801DDD4C --defsym=grPelvorn_801DD534=0x801DD534 --defsym=TUL_Randf=0x80380528)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_create_lockstep
  SOURCES stage_grpelvorn_create_lockstep.s BASE 0x801DD534
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=Ground_GetStageGObj=0x801C14D0
  --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_camera_lookup_lockstep
  SOURCES stage_grpelvorn_camera_lookup_lockstep.s BASE 0x801E08CC
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=Camera_GetTransformInterest=0x800307AC)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_layout_lockstep
  SOURCES stage_grpelvorn_layout_lockstep.s BASE 0x801E0678
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=Ground_801C4A08=0x801C4A08
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_chain_lockstep
  SOURCES stage_grpelvorn_chain_lockstep.s BASE 0x801E03C8
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=grPelvorn_801DD534=0x801DD534
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_GObjGXLink_80390908=0x80390908)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_scene_layout_lockstep
  SOURCES stage_grpelvorn_scene_layout_lockstep.s BASE 0x801E1060
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=gm_801883C0=0x801883C0
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_excursion_lockstep
  SOURCES stage_grpelvorn_excursion_lockstep.s BASE 0x801E2228
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=grPelvorn_801E08CC=0x801E08CC --defsym=TUL_Randi=0x80380580)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_surface_lockstep
  SOURCES stage_grpelvorn_surface_lockstep.s BASE 0x801E2EEC
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=lb_8000B1CC=0x8000B1CC)
korv_guest_code(TARGET game_test_support NAME stage_grpelvorn_drift_lockstep
  SOURCES stage_grpelvorn_drift_lockstep.s BASE 0x801E1970
  LDFLAGS ${stage_grpelvorn_block_callees} --defsym=TUL_Randf=0x80380528
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
