# Guest code of the star ride's lockstep tests, written from the steps at the
# functions' guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_star_ride SOURCES ft_star_ride.s BASE 0x800C4724
  LDFLAGS --defsym=it_80294430=0x80294430 --defsym=ftCommon_8007D5D4=0x8007D5D4
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftColl_8007B6A0=0x8007B6A0
  --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=it_80294364=0x80294364 --defsym=TUL_JObjAddAnim=0x8036FA10
  --defsym=ftAnim_80070734=0x80070734 --defsym=TUL_JObjAnim=0x80370780 --defsym=ftColl_8007B6EC=0x8007B6EC
  --defsym=Item_8026ABD8=0x8026ABD8 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=__assert=0x80388220
  --defsym=ftCamera_800762F4=0x800762F4 --defsym=it_802944AC=0x802944AC --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=it_802946B0=0x802946B0 --defsym=mpColl_80043680=0x80043680 --defsym=ftCommon_Fall=0x8007D494
  --defsym=ftCommon_CalcSelfAccel_AccelToVelClampedFrom=0x8007D174 --defsym=ft_80083E64=0x80083E64
  --defsym=it_802947CC=0x802947CC --defsym=atan2f=0x80022C30 --defsym=efAsync_Spawn=0x800676F0
  --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCommon_8007EBAC=0x8007EBAC)
