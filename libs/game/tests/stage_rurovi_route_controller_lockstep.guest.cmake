# Guest code of the rurovi route controller's lockstep test: its per-frame
# process written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_rurovi_route_controller_lockstep
  SOURCES stage_rurovi_route_controller_lockstep.s
  BASE 0x80207C88
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_GetP1Fighter=0x801C57A4
          --defsym=ftLib_GetPos=0x80086644 --defsym=ftLib_IsInHitstun=0x80086EC0 --defsym=ftLib_IsDead=0x8008732C
          --defsym=Ground_801C2D24=0x801C2D24 --defsym=Ground_801C2CF4=0x801C2CF4
          --defsym=Camera_80030AE0=0x80030AE0 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grRuroviRoute_8020836C=0x8020836C
          --defsym=Ground_801C5764=0x801C5764 --defsym=grYelkGenerator_801CAEF0=0x801CAEF0
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C4A08=0x801C4A08
          --defsym=grRuroviRoute_8020754C=0x8020754C --defsym=Ground_801C38BC=0x801C38BC
          --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8 --defsym=Ground_801C3D44=0x801C3D44
          --defsym=Ground_801C3DB4=0x801C3DB4 --defsym=Ground_801C5750=0x801C5750 --defsym=gm_801674C4=0x801674C4
          --defsym=grYelkGenerator_801CAF08=0x801CAF08 --defsym=lbVector_Sub=0x8000D4C4
          --defsym=lbVector_Add=0x8000D46C --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Normalize=0x8000D2EC
          --defsym=lb_800115F4=0x800115F4 --defsym=Ground_UpdateMapColl=0x801C2FE0
          --defsym=mpLib_80058560=0x80058560)
