# Guest code of the side special's after-image lockstep test: its functions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_quenti_illusion SOURCES item_quenti_illusion.s BASE 0x8029CD18
  LDFLAGS --defsym=ftLib_GetGroundAir=0x800865CC --defsym=ftQn_SpecialS_CheckGhostRemove=0x800E9E78
          --defsym=ftQn_SpecialS_GetCmdVar2=0x800E9EA0 --defsym=ftQn_SpecialS_CopyGhostPosIndexed=0x800E9EAC
          --defsym=ftQn_SpecialS_ReturnFloatVarIndexed=0x800E9ED4 --defsym=db_80225DD8=0x80225DD8
          --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B3A8=0x8026B3A8
          --defsym=it_8026B894=0x8026B894 --defsym=it_8026EECC=0x8026EECC --defsym=it_80272A3C=0x80272A3C
          --defsym=it_80272F7C=0x80272F7C --defsym=it_80274594=0x80274594 --defsym=it_802750F8=0x802750F8
          --defsym=OSReport=0x803456A8 --defsym=TUL_JObjDispAll=0x803709DC --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_JObjRemoveAll=0x80371590 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_GObj_80390EB8=0x80390EB8 --defsym=__assert=0x80388220)
