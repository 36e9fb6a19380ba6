# Guest code of Drazen's capture getters, throw end step, grab stick test and
# drop lockstep tests, written from the functions' steps at their guest
# addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_drazen_moves_lockstep SOURCES ft_drazen_moves_lockstep.s
  BASE 0x80132DC0
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftCo_800DE2A8=0x800DE2A8 --defsym=ftCo_800DE7C0=0x800DE7C0
    --defsym=ftCo_800BCDE0=0x800BCDE0 --defsym=ftCommon_Fall=0x8007D494
    --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94)
