# Guest code of Zorvik's up special leg set-up and redirect lockstep tests,
# written from the functions' steps at their guest addresses; the callees
# are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_zorvik_up_legs_lockstep SOURCES ft_zorvik_up_legs_lockstep.s
  BASE 0x80126C0C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftCo_8009A134=0x8009A134 --defsym=ftCommon_UpdateFacing=0x8007D9FC
    --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftCommon_8007DA24=0x8007DA24 --defsym=atan2f=0x80022C30
    --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=ftAnim_SetAnimRate=0x8006F190)
