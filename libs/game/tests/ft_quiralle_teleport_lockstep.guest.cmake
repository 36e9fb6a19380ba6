# Guest code of Quiralle's teleport travel starts, air end physics and end
# states, written from the functions' steps at their guest addresses; the
# callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quiralle_teleport_lockstep SOURCES ft_quiralle_teleport_lockstep.s
  BASE 0x8013A058
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ftColl_8007B62C=0x8007B62C
    --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftCo_8009A134=0x8009A134
    --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftCommon_8007DA24=0x8007DA24
    --defsym=ftCommon_8007D60C=0x8007D60C --defsym=atan2f=0x80022C30 --defsym=cosf=0x80326240
    --defsym=sinf=0x803263D4 --defsym=ftCommon_FallBasic=0x8007D4B8
    --defsym=ftCommon_ClampSelfVelX=0x8007D440 --defsym=ftCommon_CalcSelfAccel_DeaccelAir=0x8007CEF4)
