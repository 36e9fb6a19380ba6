# Guest code of the trophy coin's lockstep test: every function of the unit
# with more than a return, written from its steps at its guest address (the
# creation block by block at its block addresses); the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_coin SOURCES item_coin.s BASE 0x802F13B4
  LDFLAGS --defsym=gm_GetDbPauseFlag=0x801A45E8 --defsym=grFigureGet_80219C50=0x80219C50
          --defsym=grFigureGet_80219C34=0x80219C34 --defsym=Camera_80031144=0x80031144
          --defsym=Ground_801C1D84=0x801C1D84 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=it_8026EECC=0x8026EECC --defsym=gm_8017E280=0x8017E280
          --defsym=it_8027CE44=0x8027CE44 --defsym=it_2725_Logic9_Destroyed=0x8027C8B0
          --defsym=it_80272860=0x80272860 --defsym=Item_80268E5C=0x80268E5C --defsym=it_802756D0=0x802756D0
          --defsym=it_802756E0=0x802756E0 --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026B390=0x8026B390
          --defsym=Item_80267454=0x80267454 --defsym=it_8027163C=0x8027163C --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=Item_80268B18=0x80268B18
          --defsym=tyDisplay_8031C5E4=0x8031C5E4 --defsym=TUL_GObjObject_80390B0C=0x80390B0C
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=Ground_801C0498=0x801C0498
          --defsym=it_802762BC=0x802762BC --defsym=it_8027CBFC=0x8027CBFC --defsym=it_8027B798=0x8027B798
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=mpCollSetFacingDir=0x800436D8
          --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=it_8026E414=0x8026E414 --defsym=it_8026D62C=0x8026D62C
          --defsym=it_8026E15C=0x8026E15C --defsym=it_8026E8C4=0x8026E8C4 --defsym=it_802F1588=0x802F1588
          --defsym=it_8026B894=0x8026B894)
