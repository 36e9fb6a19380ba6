# Guest code of the copier's egg move states lockstep test: the entries,
# catch callbacks, switches and the callbacks of its ten states, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_umvari_states_lockstep
  SOURCES ft_puvel_umvari_states_lockstep.s BASE 0x801093B4
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
    --defsym=TUL_JObjAnimAll=0x80370928 --defsym=lb_8000BA0C=0x8000BA0C --defsym=ftCommon_8007E2D0=0x8007E2D0
    --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=it_802F2D98=0x802F2D98
    --defsym=it_802F2E7C=0x802F2E7C --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_8008403C=0x8008403C --defsym=ft_80082C74=0x80082C74
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC
    --defsym=ftPv_SpecialNUv_8010AA2C=0x8010AA2C --defsym=ftCo_800DE2CC=0x800DE2CC
    --defsym=ftPv_SpecialNUv_8010AC78=0x8010AC78 --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802F2F34=0x802F2F34)
