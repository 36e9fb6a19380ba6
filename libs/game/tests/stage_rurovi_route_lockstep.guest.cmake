# Guest code of the rurovi route's lockstep test: the set-up, the camera
# start, the map-object creation, the follower on-init and process, the barrier
# switch, the block-broken callback, the block items, the splash device, the
# scaled stage effect, the above-joint test and the camera value, written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_rurovi_route_lockstep SOURCES stage_rurovi_route_lockstep.s
  BASE 0x80207420
  LDFLAGS --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644
          --defsym=ftLib_GetPrevPos=0x80086684 --defsym=ftLib_80086B80=0x80086B80
          --defsym=Ground_801C38BC=0x801C38BC --defsym=Camera_8002F3AC=0x8002F3AC
          --defsym=Ground_801C0498=0x801C0498 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220 --defsym=grLib_801C96F8=0x801C96F8 --defsym=Ground_801C53EC=0x801C53EC
          --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=Ground_801C2CF4=0x801C2CF4 --defsym=lbVector_Sub=0x8000D4C4
          --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4
          --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8 --defsym=Stage_GetCamBoundsTopOffset=0x80224A80
          --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
          --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Ground_801C3880=0x801C3880
          --defsym=Ground_801C3890=0x801C3890 --defsym=Ground_801C38A0=0x801C38A0 --defsym=Ground_801C38AC=0x801C38AC
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grMaterial_801C8CFC=0x801C8CFC
          --defsym=grMaterial_801C8DE0=0x801C8DE0 --defsym=grMaterial_801C8E08=0x801C8E08
          --defsym=grMaterial_801C8E68=0x801C8E68
          --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=itGetKind=0x8026B300 --defsym=grMaterial_801C8E28=0x801C8E28 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=efSync_Spawn=0x8005FDDC --defsym=Camera_RequestQuake=0x80030E44
          --defsym=Ground_801C5414=0x801C5414 --defsym=grMaterial_801C8CDC=0x801C8CDC)
