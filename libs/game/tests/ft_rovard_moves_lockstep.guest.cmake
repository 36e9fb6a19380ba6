# Guest code of Rovard's special lockstep tests, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_rovard_moves_lockstep SOURCES ft_rovard_moves_lockstep.s
  BASE 0x800E2C80
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftLib_GetKind=0x800872A4
    --defsym=lb_800119DC=0x800119DC --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240
    --defsym=ftCommon_8007DB24=0x8007DB24 --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_80084FA8=0x80084FA8
    --defsym=ft_80084EEC=0x80084EEC --defsym=ft_80084DB0=0x80084DB0 --defsym=itGetKind=0x8026B300
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_8007D60C=0x8007D60C --defsym=ftCo_80096900=0x80096900
    --defsym=ft_80085134=0x80085134 --defsym=ft_80084104=0x80084104 --defsym=ft_80082708=0x80082708
    --defsym=efLib_DestroyAll=0x8005B880 --defsym=ftCommon_ClampAirDrift=0x8007D468
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=efAsync_Spawn=0x800676F0 --defsym=ftPartSetRotZ=0x80075CB4
    --defsym=ftCommon_8007E5AC=0x8007E5AC --defsym=ft_80085088=0x80085088 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=__cvt_fp2unsigned=0x803228C0
    --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftPartSetRotY=0x80075AF0
    --defsym=ftCommon_CalcSelfAccel_DeaccelQuick=0x8007D050
    --defsym=ftCommon_CalcSelfAccel_DriftSimple_NoFriction=0x8007D3A8 --defsym=ftCommon_Fall=0x8007D494)
