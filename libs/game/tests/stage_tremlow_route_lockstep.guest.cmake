# Guest code of the tremlow route's lockstep test: the set-up, the map-object
# creation, scenery model B, the route controller on-init and process, the
# car models onto joints, the path set-up, the spawn timer with its
# spawn step, the normalise with axis snap, the camera clamp and the
# above-joint test, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tremlow_route_lockstep SOURCES stage_tremlow_route_lockstep.s
  BASE 0x8020B89C
  LDFLAGS --defsym=grTremlowRoute_8020C530=0x8020C530 --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528
          --defsym=__assert=0x80388220 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grMaterial_801C8CFC=0x801C8CFC
          --defsym=grMaterial_801C8E28=0x801C8E28 --defsym=lbVector_Normalize=0x8000D2EC
          --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_801C38BC=0x801C38BC --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=Ground_GetStageGObj=0x801C14D0 --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=Ground_GetP1Fighter=0x801C57A4
          --defsym=Ground_801C3D44=0x801C3D44 --defsym=ftLib_GetPos=0x80086644 --defsym=ftLib_IsInHitstun=0x80086EC0
          --defsym=Camera_80030AE0=0x80030AE0 --defsym=Ground_801C2D24=0x801C2D24 --defsym=lb_800115F4=0x800115F4
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=memzero=0x8000C160
          --defsym=splGetSplinePoint=0x80378A94 --defsym=lbVector_Add=0x8000D46C
          --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_801C39C0=0x801C39C0
          --defsym=Ground_801C3BB4=0x801C3BB4 --defsym=grTremlowRoute_8020DE48=0x8020DE48
          --defsym=un_802FD8E8=0x802FD8E8 --defsym=un_802FD65C=0x802FD65C --defsym=grAnime_801C8138=0x801C8138
          --defsym=grAnime_801C77FC=0x801C77FC --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=Ground_801C4E70=0x801C4E70
          --defsym=Ground_801C2CF4=0x801C2CF4 --defsym=lbVector_Sub=0x8000D4C4 --defsym=Ground_801C10B8=0x801C10B8
          --defsym=TUL_JObjReparent=0x803718F4 --defsym=Ground_801C4A08=0x801C4A08)
