# Guest code of Kerrath's size scaling, full-charge colour, charge hold and
# missile launch lockstep tests, written from the functions' steps at their
# guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_kerrath_charge_lockstep SOURCES ft_kerrath_charge_lockstep.s
  BASE 0x80128628
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCo_800BFFD0=0x800BFFD0
    --defsym=ft_80088510=0x80088510 --defsym=it_802B5974=0x802B5974 --defsym=efLib_DestroyAll=0x8005B880
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802B62D0=0x802B62D0 --defsym=ftKh_SpecialS_8012A168=0x8012A168)
