# Guest code of Quenti's up special lockstep test, written from the steps of
# its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quenti_up_special_lockstep SOURCES ft_quenti_up_special_lockstep.s
  BASE 0x800E7238
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
  --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94
  --defsym=ftCommon_CalcGroundAccel_Deaccel=0x8007C930
  --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74 --defsym=cosf=0x80326240
  --defsym=sinf=0x803263D4 --defsym=ft_80082708=0x80082708 --defsym=ftQn_SpecialHi_GroundToAir=0x800E7A78
  --defsym=atan2f=0x80022C30 --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftPartSetRotX=0x8007592C
  --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCo_8009A134=0x8009A134
  --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftCliffCommon_80081298=0x80081298
  --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftCommon_8007D60C=0x8007D60C
  --defsym=efSync_Spawn=0x8005FDDC)
