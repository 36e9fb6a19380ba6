# Guest code of the hammer and size-change lockstep tests, written from the
# steps at the functions' guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_hammer_steps SOURCES ft_hammer_steps.s BASE 0x800C4E94
  LDFLAGS --defsym=ftColl_8007AFF8=0x8007AFF8 --defsym=ft_800892A0=0x800892A0 --defsym=ft_80089824=0x80089824
    --defsym=it_8027B070=0x8027B070 --defsym=ftCo_800C5A98=0x800C5A98 --defsym=Item_8026ABD8=0x8026ABD8
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_800C544C=0x800C544C --defsym=pl_8003FDF4=0x8003FDF4
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCo_800C5408=0x800C5408
    --defsym=ftCo_800C5588=0x800C5588 --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=it_80293E34=0x80293E34
    --defsym=ftCommon_8007ECD4=0x8007ECD4 --defsym=Item_8026A8EC=0x8026A8EC --defsym=ft_80088110=0x80088110
    --defsym=ftCo_800C0694=0x800C0694 --defsym=ftCommon_8007D92C=0x8007D92C --defsym=ftCo_800C0200=0x800C0200
    --defsym=ftCo_CalcYScaledKnockback=0x800CF594 --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCo_Turn_Enter=0x800C9840 --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=ftPartSetRotY=0x80075AF0 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=ftCo_Landing_Enter=0x800D5AEC
    --defsym=it_80293DCC=0x80293DCC --defsym=pl_800403C0=0x800403C0 --defsym=ft_800880AC=0x800880AC
    --defsym=ftCo_800C5D34=0x800C5D34)
korv_guest_code(TARGET game_test_support NAME ft_mushroom_steps SOURCES ft_mushroom_steps.s BASE 0x800D14E4
  LDFLAGS --defsym=ftCo_800D2600=0x800D2600 --defsym=ftCo_800D2490=0x800D2490 --defsym=ftCo_800D18CC=0x800D18CC
    --defsym=ftCo_800D1D10=0x800D1D10 --defsym=ftCo_800D1BA0=0x800D1BA0 --defsym=ftCo_800D21BC=0x800D21BC
    --defsym=ftCommon_8007DB58=0x8007DB58 --defsym=ftCo_8009750C=0x8009750C
    --defsym=ftCo_CaptureCut_Enter=0x800DC750 --defsym=ftCo_800DA698=0x800DA698 --defsym=fn_800D2BF8=0x800D2BF8 --defsym=ftCo_800D2770=0x800D2770
    --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ft_8008A324=0x8008A324
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=fn_800D2B30=0x800D2B30
    --defsym=fn_800D299C=0x800D299C --defsym=fn_800D2AD8=0x800D2AD8 --defsym=fn_800D2B04=0x800D2B04
    --defsym=ftCommon_8007EBAC=0x8007EBAC --defsym=TUL_JObjAnim=0x80370780 --defsym=__assert=0x80388220
    --defsym=ftLib_SetScale=0x800866A4 --defsym=TUL_AObjGetFlags=0x80364004
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCo_800CBAC4=0x800CBAC4
    --defsym=ftCo_800CB110=0x800CB110)
