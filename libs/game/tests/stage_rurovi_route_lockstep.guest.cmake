# Guest code of the rurovi route's lockstep test: the camera start, the
# follower process, the splash device, the scaled stage effect and the camera
# value, written from their steps at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_rurovi_route_lockstep SOURCES stage_rurovi_route_lockstep.s
  BASE 0x80207490
  LDFLAGS --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644
          --defsym=ftLib_GetPrevPos=0x80086684 --defsym=ftLib_80086B80=0x80086B80
          --defsym=Ground_801C38BC=0x801C38BC --defsym=Camera_8002F3AC=0x8002F3AC
          --defsym=Ground_801C0498=0x801C0498 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220 --defsym=grLib_801C96F8=0x801C96F8 --defsym=Ground_801C53EC=0x801C53EC)
