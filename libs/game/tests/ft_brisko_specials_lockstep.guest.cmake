# Guest code of Brisko's side and neutral special lockstep tests, written
# from the functions' steps at their guest addresses; the callees are the
# tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_brisko_specials_lockstep SOURCES ft_brisko_specials_lockstep.s
  BASE 0x80116B70
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftPartSetRotX=0x8007592C
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ft_80081D0C=0x80081D0C --defsym=ftCo_80096900=0x80096900 --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0 --defsym=it_802AA054=0x802AA054
    --defsym=it_802AA7E4=0x802AA7E4 --defsym=it_802AA7F0=0x802AA7F0 --defsym=it_802AA8C0=0x802AA8C0
    --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4)
