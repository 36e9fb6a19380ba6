# Guest code of the copier's inhale states lockstep test: the start, hold,
# pull-in and mouthful states, the spit and the swallow, and the states'
# physics and collision callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_inhale_states_lockstep
  SOURCES ft_puvel_inhale_states_lockstep.s BASE 0x800F70A0
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=efAsync_Spawn=0x800676F0 --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_8007E2D0=0x8007E2D0
    --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=it_802F23AC=0x802F23AC --defsym=ftCo_800BD19C=0x800BD19C --defsym=it_802F2810=0x802F2810
    --defsym=ftCo_800BD620=0x800BD620 --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCo_800DE2CC=0x800DE2CC
    --defsym=ftCo_800BDB58=0x800BDB58 --defsym=ftColl_8007B8CC=0x8007B8CC --defsym=ftCo_800BE000=0x800BE000
    --defsym=ftCo_800BD9E0=0x800BD9E0 --defsym=ftPv_SpecialN_800F1BAC=0x800F1BAC
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802F295C=0x802F295C
    --defsym=it_802F28C8=0x802F28C8 --defsym=ft_PlaySFX=0x80088148 --defsym=ftWalkCommon_800DFDDC=0x800DFDDC
    --defsym=ftCo_800CB110=0x800CB110 --defsym=ftCo_Jump_GetInput=0x800CAE80
    --defsym=ftWalkCommon_800DFC70=0x800DFC70 --defsym=ftWalkCommon_800DFCA4=0x800DFCA4
    --defsym=ft_8008A1FC=0x8008A1FC --defsym=ftWalkCommon_800DFEC8=0x800DFEC8
    --defsym=ftCo_KneeBend_Check_ShortHop=0x800CB59C --defsym=ft_80084F3C=0x80084F3C
    --defsym=ft_80084EEC=0x80084EEC --defsym=ftWalkCommon_800E0060=0x800E0060
    --defsym=ftCo_Jump_Phys_Inner=0x800CB438 --defsym=ft_8008403C=0x8008403C --defsym=ft_80082C74=0x80082C74
    --defsym=ftPv_SpecialN_800F5B5C=0x800F5B5C --defsym=ftPv_SpecialN_800F5DE8=0x800F5DE8
    --defsym=ftPv_SpecialN_800F5EA8=0x800F5EA8)
