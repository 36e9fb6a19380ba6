# Guest code of Brisko's yo-yo lockstep tests, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_brisko_yoyo_lockstep SOURCES ft_brisko_yoyo_lockstep.s
  BASE 0x80114EB8
  LDFLAGS --defsym=lbColl_80008434=0x80008434 --defsym=lbColl_80008440=0x80008440 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=lbVector_Add=0x8000D46C --defsym=lbVector_Sub=0x8000D4C4 --defsym=lbVector_Rotate=0x8000DB00
    --defsym=atan2f=0x80022C30 --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftColl_8007ABD0=0x8007ABD0
    --defsym=ftColl_8007B8A8=0x8007B8A8 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=ft_80084F3C=0x80084F3C
    --defsym=ft_80088510=0x80088510 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_800BFFD0=0x800BFFD0
    --defsym=it_802BE5D8=0x802BE5D8 --defsym=it_802BE958=0x802BE958 --defsym=it_802BE9D8=0x802BE9D8
    --defsym=it_802BFE5C=0x802BFE5C --defsym=it_802BFEC4=0x802BFEC4 --defsym=it_802C0010=0x802C0010
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=ftBk_AttackHi4_YoyoCheckTimedRehit=0x80114F0C
    --defsym=ftBk_AttackHi4_YoyoCheckEnvColl=0x80114FF8 --defsym=ftBk_AttackHi4Charge_Enter=0x80116178
    --defsym=ftBk_AttackHi4Release_Enter=0x80116494 --defsym=ftBk_AttackLw4Charge_Enter=0x801168C4
    --defsym=ftBk_AttackLw4Release_Enter=0x80116AE8)
