# Guest code of Zorvik's down special lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_zorvik_down_lockstep SOURCES ft_zorvik_down_lockstep.s
  BASE 0x801275CC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=it_802B1FE8=0x802B1FE8
    --defsym=it_802B1DEC=0x802B1DEC --defsym=it_802B1FC8=0x802B1FC8 --defsym=it_802B1DF8=0x802B1DF8
    --defsym=efSync_Spawn=0x8005FDDC --defsym=efAsync_Spawn=0x800676F0 --defsym=ftCommon_ClampAirDrift=0x8007D468
    --defsym=ft_8008403C=0x8008403C --defsym=ft_80082C74=0x80082C74 --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_DeaccelQuickAir=0x8007CF58)
