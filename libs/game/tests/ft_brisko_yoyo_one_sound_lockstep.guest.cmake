# Guest code of the yo-yo timeline's lockstep test with one call for both
# event sounds; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_brisko_yoyo_one_sound_lockstep
  SOURCES ft_brisko_yoyo_one_sound_lockstep.s
  BASE 0x80115784
  LDFLAGS --defsym=ft_80088510=0x80088510 --defsym=ft_8008A2BC=0x8008A2BC --defsym=it_802BE5D8=0x802BE5D8
    --defsym=it_802BE958=0x802BE958 --defsym=it_802BFEC4=0x802BFEC4 --defsym=it_802C0010=0x802C0010
    --defsym=ftBk_AttackHi4_YoyoCreateItem=0x80115A08 --defsym=lbColl_80008434=0x80008434
    --defsym=lbColl_80008440=0x80008440 --defsym=lb_8000B1CC=0x8000B1CC --defsym=lbVector_Add=0x8000D46C
    --defsym=lbVector_Sub=0x8000D4C4 --defsym=lbVector_Rotate=0x8000DB00 --defsym=atan2f=0x80022C30
    --defsym=ftBk_AttackHi4_YoyoCheckEnvColl=0x80114FF8 --defsym=__cvt_fp2unsigned=0x803228C0
    --defsym=ftColl_8007ABD0=0x8007ABD0)
