# Guest code of the results fighter view's lockstep test: the set-up, the
# scene light, the snapshot images, the snapshot render callback and its
# wrappers, the panel and inset hooks and the move-aside, written from their
# steps at their guest addresses (the callees are stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_fighter_view_lockstep
  SOURCES results_fighter_view_lockstep.s BASE 0x80179854
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_fighter_view_lockstep.ld
  --defsym=fn_801795D4=0x801795D4 --defsym=fn_801796F0=0x801796F0 --defsym=TUL_CObjSetCurrent=0x80368458
  --defsym=TUL_CObjEraseScreen=0x803676F8 --defsym=TUL_CObjEndCurrent=0x80368608
  --defsym=TUL_SetEraseColor=0x80374A88 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=gm_80160854=0x80160854 --defsym=gm_80160968=0x80160968 --defsym=Camera_800313E0=0x800313E0
  --defsym=TUL_ImageDescCopyFromEFB=0x80361374 --defsym=Player_GetEntity=0x80034110
  --defsym=ftLib_IsFramesRemaining=0x800876B4 --defsym=lbBgFlash_800206D4=0x800206D4
  --defsym=__assert=0x80388220 --defsym=GObj_Create=0x803901F0 --defsym=lb_80011AC4=0x80011AC4
  --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
  --defsym=lb_800121FC=0x800121FC --defsym=memzero=0x8000C160 --defsym=lbBgFlash_800208EC=0x800208EC
  --defsym=Camera_Init=0x80028B9C --defsym=lb_8000FCDC=0x8000FCDC --defsym=mpColl_80041C78=0x80041C78
  --defsym=Ground_801C0378=0x801C0378 --defsym=Stage_802251E8=0x802251E8 --defsym=Stage_8022524C=0x8022524C
  --defsym=Item_80266FA8=0x80266FA8 --defsym=Item_80266FCC=0x80266FCC --defsym=efLib_Init=0x8005B4B8
  --defsym=efAsync_LoadSync=0x8006737C --defsym=ftDemo_ObjAllocInit=0x800BEB28
  --defsym=Player_InitAllPlayers=0x80036D58 --defsym=fn_80174274=0x80174274)
