# Guest code of Vimmel's chain lockstep tests, written from the functions'
# steps at their guest addresses; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vimmel_chain_lockstep SOURCES ft_vimmel_chain_lockstep.s
  BASE 0x80110A80
  LDFLAGS --defsym=lbColl_80008428=0x80008428 --defsym=lbColl_80008434=0x80008434
    --defsym=lbColl_80008440=0x80008440 --defsym=lb_8000B1CC=0x8000B1CC --defsym=itVimmelChain_Spawn=0x802BB290
    --defsym=it_802BCFC4=0x802BCFC4 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftCommon_Fall=0x8007D494 --defsym=ftCommon_CalcSelfAccel_Deaccel=0x8007CE94
    --defsym=ft_800827A0=0x800827A0 --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftVm_SpecialS_80110610=0x80110610
    --defsym=ftVm_SpecialS_80110788=0x80110788 --defsym=it_802BB20C=0x802BB20C --defsym=it_802BAEEC=0x802BAEEC
    --defsym=it_802BAF0C=0x802BAF0C --defsym=it_802BCF84=0x802BCF84
    --defsym=ftBk_AttackHi4_YoyoCheckEnvColl=0x80114FF8 --defsym=ftAnim_IsFramesRemaining=0x8006F238)
