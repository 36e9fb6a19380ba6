# Guest code of Quiralle's side-taunt switch, air travel collision, up end
# animation, change hand-over and fire queries, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quiralle_queries_lockstep SOURCES ft_quiralle_queries_lockstep.s
  BASE 0x801395C8
  LDFLAGS --defsym=ftParts_80074A74=0x80074A74 --defsym=ftParts_80074A4C=0x80074A4C
    --defsym=lbVector_AngleXY=0x8000D790 --defsym=ftQr_SpecialHi_8013A764=0x8013A764
    --defsym=ftQr_SpecialHi_80139FE8=0x80139FE8 --defsym=ft_CheckGroundAndLedge=0x800822A4
    --defsym=ftCo_8009A134=0x8009A134 --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCommon_8007EFC8=0x8007EFC8 --defsym=it_802C3D44=0x802C3D44)
