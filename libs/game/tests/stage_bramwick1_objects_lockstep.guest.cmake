# Guest code of the bramwick1 stage objects' lockstep test: the init, the
# map-object creation, on-inits and processes, the music switch, the block
# row's set-up and markers and the balance platforms' set-up and query,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_bramwick1_objects_lockstep SOURCES stage_bramwick1_objects_lockstep.s
  BASE 0x801FA908
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=OSReport=0x803456A8
          --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_801C39C0=0x801C39C0
          --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=Camera_800311DC=0x800311DC --defsym=Camera_800311CC=0x800311CC
          --defsym=grYelkGenerator_801CAE04=0x801CAE04 --defsym=Ground_GetStageGObj=0x801C14D0
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_InitMapColl=0x801C2ED0
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grMaterial_801C8858=0x801C8858
          --defsym=grBramwick1_801FB3F0=0x801FB3F0 --defsym=grBramwick1_801FC664=0x801FC664
          --defsym=lb_800115F4=0x800115F4 --defsym=Ground_UpdateMapColl=0x801C2FE0
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=mpJointSetCb2=0x800581A4
          --defsym=grMaterial_801C8CFC=0x801C8CFC --defsym=grMaterial_801C8DE0=0x801C8DE0
          --defsym=grMaterial_801C8E08=0x801C8E08 --defsym=grMaterial_801C8E68=0x801C8E68
          --defsym=gm_8016AE80=0x8016AE80 --defsym=gm_8016B238=0x8016B238 --defsym=it_8026D324=0x8026D324
          --defsym=TUL_Randi=0x80380580 --defsym=TUL_JObjGetDObj=0x80371BEC --defsym=TUL_DObjSetFlags=0x8035DDB8
          --defsym=mpJointSetCb1=0x800580C8 --defsym=mpJointFromLine=0x80056B6C --defsym=GetMatchTimer=0x8016AF88
          --defsym=Ground_801C5A94=0x801C5A94 --defsym=lbAudioAx_80023F28=0x80023F28)
