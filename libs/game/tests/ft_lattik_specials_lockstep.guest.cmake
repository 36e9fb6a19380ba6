# Guest code of Lattik's specials lockstep test: the hammer's draw
# and entries, the bucket's model, hold physics and pours, the up special's
# aim and the cooking move's throw and animation callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_lattik_specials_lockstep
  SOURCES ft_lattik_specials_lockstep.s BASE 0x8014C6B4
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftParts_80074B0C=0x80074B0C
    --defsym=ft_80084F3C=0x80084F3C --defsym=ftColl_8007AF10=0x8007AF10
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=it_802C837C=0x802C837C --defsym=ftCommon_UpdateFacing=0x8007D9FC --defsym=ftPartSetRotY=0x80075AF0
    --defsym=ftLt_SpecialN_Loop=0x8014EB1C --defsym=ftLt_SpecialAirN_Loop=0x8014EB8C)
