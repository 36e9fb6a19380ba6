# Guest code of Brisko's up special lockstep test, written from the steps of
# its functions at their guest addresses; the callees are
# the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_brisko_up_special_lockstep SOURCES ft_brisko_up_special_lockstep.s
  BASE 0x80117BBC
  LDFLAGS --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
  --defsym=sqrtf__Ff=0x8000D5BC --defsym=lbVector_RotateAboutUnitAxis=0x8000D8F4
  --defsym=ftPartSetRotX=0x8007592C --defsym=lbVector_Angle=0x8000D620 --defsym=lbVector_Mirror=0x8000DC6C
  --defsym=lbVector_sqrtf_accurate=0x8000E19C --defsym=efLib_DestroyAll=0x8005B880
  --defsym=efSync_Spawn=0x8005FDDC --defsym=ftCo_80097D40=0x80097D40 --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ft_CheckGroundAndLedge=0x800822A4
  --defsym=ftCliffCommon_80081298=0x80081298 --defsym=ftCliffCommon_80081370=0x80081370
  --defsym=ftCommon_ClampSelfVelX=0x8007D440 --defsym=ftBk_SpecialHiStopGFX=0x80117B70
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=it_802AB3F0=0x802AB3F0
  --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftBk_SpecialAirHi_Enter=0x80118570
  --defsym=ft_80082708=0x80082708 --defsym=ftCommon_SetSelfMovementFromGroundedMovement=0x8007CB74)
