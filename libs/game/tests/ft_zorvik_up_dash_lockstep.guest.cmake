# Guest code of Zorvik's up special dash-state lockstep tests, written from
# the functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_zorvik_up_dash_lockstep SOURCES ft_zorvik_up_dash_lockstep.s
  BASE 0x80126144
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_Randf=0x80380528 --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ftZv_SpecialHi_MotionChangeUpdateVel_Unk0=0x801274AC
    --defsym=ftZv_SpecialHi_MotionChangeUpdateVel_Unk1=0x80127534 --defsym=ftZv_SpecialHi_ChangeMotion_Unk02=0x80126A2C
    --defsym=atan2f=0x80022C30 --defsym=ftPartSetRotX=0x8007592C --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ft_80082888=0x80082888 --defsym=ftCommon_8007D60C=0x8007D60C
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCo_8009A134=0x8009A134
    --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftCliffCommon_80081298=0x80081298)
