# Guest code of Vimmel's needle throw lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vimmel_needle_lockstep SOURCES ft_vimmel_needle_lockstep.s
  BASE 0x80111FBC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ft_PlaySFX=0x80088148
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC --defsym=ft_80081D0C=0x80081D0C
    --defsym=ft_80082708=0x80082708 --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftCo_80096900=0x80096900 --defsym=ftCo_Landing_Enter_Basic=0x800D5BF8
    --defsym=efSync_Spawn=0x8005FDDC --defsym=TUL_Randi=0x80380580 --defsym=it_802B19AC=0x802B19AC
    --defsym=it_802AFD8C=0x802AFD8C --defsym=it_802AFEA8=0x802AFEA8)
