# Guest code of vi0501's stage and fighter set-up for its lockstep test,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME vi0501_copier_points_lockstep SOURCES vi0501_copier_points_lockstep.s
  BASE 0x8031D9F8
  LDFLAGS --defsym=Camera_Init=0x80028B9C --defsym=lb_8000FCDC=0x8000FCDC --defsym=mpColl_80041C78=0x80041C78
          --defsym=Ground_801C0378=0x801C0378 --defsym=Stage_802251E8=0x802251E8 --defsym=Item_80266FA8=0x80266FA8
          --defsym=Item_80266FCC=0x80266FCC --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_SetParamY=0x801C04BC
          --defsym=Stage_8022524C=0x8022524C --defsym=Stage_8022532C=0x8022532C
          --defsym=ftDemo_ObjAllocInit=0x800BEB28 --defsym=Player_InitAllPlayers=0x80036D58
          --defsym=Player_80036E20=0x80036E20 --defsym=Player_SetPlayerCharacter=0x800323A0
          --defsym=Player_SetCostumeId=0x80033208 --defsym=Player_SetPadPort=0x800334CC
          --defsym=Player_SetSlottype=0x8003254C --defsym=Player_SetFacingDirection=0x80033094
          --defsym=Player_80032768=0x80032768 --defsym=Player_80036F34=0x80036F34 --defsym=grLib_801C9A10=0x801C9A10
          --defsym=Player_80031DA8=0x80031DA8 --defsym=Player_SetFlagsBit1=0x800356D0
          --defsym=Player_SetUnk4D=0x80035DF8 --defsym=Player_GetEntity=0x80034110
          --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAnimAll=0x80370928 --defsym=__assert=0x80388220
          --defsym=lbAudioAx_80026F2C=0x80026F2C --defsym=lbAudioAx_8002702C=0x8002702C
          --defsym=lbAudioAx_80027168=0x80027168 --defsym=lbAudioAx_80027648=0x80027648)
