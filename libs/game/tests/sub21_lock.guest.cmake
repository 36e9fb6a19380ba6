# Guest code of the object-collision lockstep benches of the surface
# functions: the functions written from their steps at their guest addresses,
# logging stand-ins at the addresses of their callees (macros in
# sub21_lock_standin.inc), ranges filled up with blr.
set(sub21_lock_callees
  --defsym=mpLib_8004DD90_Floor=0x8004DD90 --defsym=mpLib_8004E090_Ceiling=0x8004E090
  --defsym=mpCheckFloor=0x8004F008 --defsym=mpCheckFloorRemap=0x8004F400 --defsym=mpCheckCeiling=0x8004F8A4
  --defsym=mpCheckCeilingRemap=0x8004FC2C --defsym=mpLineNextNonFloor=0x80052534
  --defsym=mpLinePrevNonFloor=0x80052700 --defsym=mpLinePrevNonCeiling=0x800528CC
  --defsym=mpLineNextNonCeiling=0x80052A98 --defsym=mpLineNextNonLeftWall=0x80052C64
  --defsym=mpLinePrevNonLeftWall=0x80052E30 --defsym=mpLinePrevNonRightWall=0x80052FFC
  --defsym=mpLineNextNonRightWall=0x800531C8 --defsym=mpFloorGetRight=0x80053FF4 --defsym=mpFloorGetLeft=0x80054158
  --defsym=mpCeilingGetRight=0x800542BC --defsym=mpCeilingGetLeft=0x80054420 --defsym=mpLineGetKind=0x80054C6C
  --defsym=mpLib_80054ED8=0x80054ED8 --defsym=OSReport=0x803456A8)
korv_guest_code(TARGET game_test_support NAME sub21_lock_surfaces SOURCES sub21_lock_surfaces.s BASE 0x80044628
  LDFLAGS ${sub21_lock_callees})
korv_guest_code(TARGET game_test_support NAME sub22_lock_ceiling_edge SOURCES sub22_lock_ceiling_edge.s BASE 0x8004AB80
  LDFLAGS ${sub21_lock_callees})
korv_guest_code(TARGET game_test_support NAME sub21_lock_surface_callees SOURCES sub21_lock_surface_callees.s BASE 0x8004DB78)
korv_guest_code(TARGET game_test_support NAME sub21_lock_report SOURCES sub21_lock_report.s BASE 0x803456A8)
korv_guest_code(TARGET game_test_support NAME sub21_lock_owner SOURCES sub21_lock_owner.s BASE 0x80086960)
korv_guest_code(TARGET game_test_support NAME sub21_lock_item_kind SOURCES sub21_lock_item_kind.s BASE 0x8026B300)
korv_guest_code(TARGET game_test_support NAME sub21_lock_assert SOURCES sub21_lock_assert.s BASE 0x80388220)
set(sub21_lock_wall_callees
  --defsym=mpCheckLeftWall=0x800501CC --defsym=mpCheckLeftWallRemap=0x8005057C
  --defsym=mpCheckRightWall=0x800509B8 --defsym=mpCheckRightWallRemap=0x80050D68
  --defsym=mpLib_800511A4_RightWall=0x800511A4 --defsym=mpLib_800515A0_LeftWall=0x800515A0
  --defsym=mpLinesConnected=0x80054F68 --defsym=__assert=0x80388220 --defsym=mpLineGetNext=0x8004DB78
  --defsym=mpLineGetPrev=0x8004DC04 --defsym=mpLib_8004E398_LeftWall=0x8004E398
  --defsym=mpLib_8004E684_RightWall=0x8004E684 --defsym=mpLeftWallGetTop=0x80054584
  --defsym=mpLeftWallGetBottom=0x800546E8 --defsym=mpRightWallGetTop=0x8005484C
  --defsym=mpRightWallGetBottom=0x800549B0 --defsym=mpLineGetV1Pos=0x80054B14 --defsym=mpLineGetV0Pos=0x80054BC0
  --defsym=mpLineGetFlags=0x80054CEC --defsym=mpLineGetNormal=0x80054DFC --defsym=mpLib_80053394_Floor=0x80053394
  --defsym=mpLib_80053448_Floor=0x80053448 --defsym=mpLib_800534FC_Floor=0x800534FC
  --defsym=mpLib_800536CC_Floor=0x800536CC --defsym=mpLib_8005389C_Ceiling=0x8005389C
  --defsym=mpLib_80053950_Ceiling=0x80053950 --defsym=mpLib_80053A04_Ceiling=0x80053A04
  --defsym=mpLib_80053BD4_Ceiling=0x80053BD4)
korv_guest_code(TARGET game_test_support NAME sub21_lock_walls SOURCES sub21_lock_walls.s BASE 0x80044E10
  LDFLAGS ${sub21_lock_callees} ${sub21_lock_wall_callees})
korv_guest_code(TARGET game_test_support NAME sub22_lock_walls SOURCES sub22_lock_walls.s BASE 0x80048AB0
  LDFLAGS ${sub21_lock_callees} ${sub21_lock_wall_callees})
korv_guest_code(TARGET game_test_support NAME sub22_lock_ceiling_walls SOURCES sub22_lock_ceiling_walls.s BASE 0x8004B894
  LDFLAGS ${sub21_lock_callees} ${sub21_lock_wall_callees})
