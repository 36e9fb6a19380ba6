# Guest code of the trophy fall's procs lockstep test: the layer, scene model
# and descent procs, the fighter set-up and the model camera proc, written
# from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_trophy_fall_procs_lockstep SOURCES gm_trophy_fall_procs_lockstep.s
  BASE 0x801A6664
  LDFLAGS --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_SObjLib_803A4740=0x803A4740
          --defsym=TUL_SObjLib_803A477C=0x803A477C --defsym=Player_LoadPlayerCoords=0x800326CC
          --defsym=Player_80032A04=0x80032A04 --defsym=gm_GetCurrentSceneEnterData=0x801A4B90
          --defsym=Camera_Init=0x80028B9C --defsym=lb_8000FCDC=0x8000FCDC --defsym=mpColl_80041C78=0x80041C78
          --defsym=Ground_801C0378=0x801C0378 --defsym=Stage_802251E8=0x802251E8 --defsym=Item_80266FA8=0x80266FA8
          --defsym=Item_80266FCC=0x80266FCC --defsym=Stage_8022524C=0x8022524C --defsym=efLib_Init=0x8005B4B8
          --defsym=efAsync_LoadSync=0x8006737C --defsym=ftDemo_ObjAllocInit=0x800BEB28
          --defsym=gm_801BEFB0=0x801BEFB0 --defsym=Player_80036E20=0x80036E20 --defsym=Player_80036CF0=0x80036CF0
          --defsym=Player_SetPlayerCharacter=0x800323A0 --defsym=gm_801BEFD0=0x801BEFD0
          --defsym=Player_SetCostumeId=0x80033208 --defsym=Player_SetPadPort=0x800334CC
          --defsym=Player_SetSlottype=0x8003254C --defsym=Player_SetFacingDirection=0x80033094
          --defsym=Player_80032768=0x80032768 --defsym=Player_80036F34=0x80036F34 --defsym=Player_GetEntity=0x80034110
          --defsym=lb_8000BA0C=0x8000BA0C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=Player_80032BB0=0x80032BB0
          --defsym=Player_SetScale=0x80032C38 --defsym=TUL_CObjAnim=0x80367AB8 --defsym=Player_80031EBC=0x80031EBC
          --defsym=TUL_GObjFree=0x80390228 --defsym=mn_8022F0F0=0x8022F0F0 --defsym=TUL_Free=0x8037F1B0
          --defsym=gm_801A7B00=0x801A7B00)
