# Guest code of the glassby stage's lockstep test: the set-up, map-object
# creation, plain and passer on-inits, record query and shadow check, the sprung platforms' set-up, process and effect step, the
# collapsing platform's process, the collapsing and sprung platforms' contact
# callbacks, the passer items' struck callback and the
# spring step, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_glassby_lockstep SOURCES stage_glassby_lockstep.s
  BASE 0x801E3738
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_801C5544=0x801C5544
          --defsym=Ground_801C53EC=0x801C53EC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grLib_801C9808=0x801C9808
          --defsym=Ground_801C5440=0x801C5440 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=mpLib_80057BC0=0x80057BC0 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=mpJointListAdd=0x80057638 --defsym=Ground_UpdateMapColl=0x801C2FE0
          --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_GetStageGObj=0x801C14D0
          --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=grDisplay_801C5DB0=0x801C5DB0 --defsym=grGlassby_801E56FC=0x801E56FC --defsym=un_802FD8A0=0x802FD8A0
          --defsym=un_802FD65C=0x802FD65C --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4
          --defsym=mpJointSetCb1=0x800580C8 --defsym=Camera_80029020=0x80029020 --defsym=Ground_InitMapColl=0x801C2ED0
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C4E70=0x801C4E70 --defsym=Ground_801C10B8=0x801C10B8
          --defsym=Ground_801C5794=0x801C5794 --defsym=lb_800115F4=0x800115F4 --defsym=grLib_801C9834=0x801C9834
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=grLib_801C96F8=0x801C96F8 --defsym=grMaterial_801C8CFC=0x801C8CFC
          --defsym=grMaterial_801C8E08=0x801C8E08 --defsym=it_80274C60=0x80274C60
          --defsym=grDatFiles_801C6330=0x801C6330)
