# Guest code of the charged ball's lockstep test: its functions written
# from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_saxil_shadowball SOURCES item_saxil_shadowball.s BASE 0x802C4D10
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=Item_8026AF0C=0x8026AF0C
          --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_80275158=0x80275158
          --defsym=efLib_DestroyAll=0x8005B880 --defsym=Item_80268E5C=0x80268E5C
          --defsym=ftSx_SpecialN_CheckShadowBallRemove=0x80146D24
          --defsym=ftSx_SpecialN_CheckShadowBallCancel=0x80146D74
          --defsym=ftSx_SpecialN_GetChargeLevel=0x80146CCC --defsym=ftPv_SpecialNSx_80106F9C=0x80106F9C
          --defsym=ftPv_SpecialNSx_80106FEC=0x80106FEC --defsym=ftPv_SpecialNSx_80106F44=0x80106F44
          --defsym=lbVector_Mirror=0x8000DC6C --defsym=atan2f=0x80022C30
          --defsym=ftLib_GetPartJObj=0x80086630 --defsym=TUL_MtxGetRotation=0x80379C24
          --defsym=it_8027429C=0x8027429C --defsym=it_8026B3A8=0x8026B3A8 --defsym=__cvt_fp2unsigned=0x803228C0
          --defsym=ftLib_GetFacingDir=0x800865C0 --defsym=Item_80268B18=0x80268B18 --defsym=it_8026BB68=0x8026BB68
          --defsym=ftLib_GetModelScale=0x800869D4 --defsym=Item_8026AB54=0x8026AB54)
