# Guest code of the hambry stage's set-up, map-object creation, backdrop
# on-init and render callback, written from their steps.
korv_guest_code(TARGET game_test_support NAME stage_grhambry_frame_lockstep
  SOURCES stage_grhambry_frame_lockstep.s
  BASE 0x801F2D10
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=yakumono_param=0x804D69D8
    --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=Ground_GetStageGObj=0x801C14D0
    --defsym=OSReport=0x803456A8 --defsym=grDisplay_801C5DB0=0x801C5DB0 --defsym=GObj_SetupGXLink=0x8039069C
    --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=grAnime_801C8138=0x801C8138
    --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=Ground_801C4E70=0x801C4E70 --defsym=Ground_GetMapGObj=0x801C2BA4
    --defsym=mpJointSetCb1=0x800580C8 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=TUL_CObjGetCurrent=0x8036A288 --defsym=TUL_CObjGetEyeVector=0x8036885C --defsym=atan2f=0x80022C30)
