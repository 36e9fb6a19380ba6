# Guest code of Lattik's specials lockstep test: the hammer's draw and
# entries, the bucket's model, hold input, physics and pours, the up
# special's end, aim and collision, and the cooking move's throw and
# animation callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_lattik_specials_lockstep
  SOURCES ft_lattik_specials_lockstep.s BASE 0x8014C6B4
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftParts_80074B0C=0x80074B0C
    --defsym=ft_80084F3C=0x80084F3C --defsym=ftColl_8007AF10=0x8007AF10
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=it_802C837C=0x802C837C --defsym=ftCo_80096900=0x80096900 --defsym=ft_80081D0C=0x80081D0C --defsym=it_802C8158=0x802C8158
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0
    --defsym=ft_CheckGroundAndLedge=0x800822A4 --defsym=ftCliffCommon_80081298=0x80081298
    --defsym=ftCliffCommon_80081370=0x80081370 --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftPartSetRotY=0x80075AF0
    --defsym=ftLt_SpecialN_Loop=0x8014EB1C --defsym=ftLt_SpecialAirN_Loop=0x8014EB8C)
