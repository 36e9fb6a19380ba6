# Guest code of the copier's ice throw lockstep test: its item routines,
# entries, state callbacks, per-frame callback and part query, written from
# their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_duorask_lockstep
  SOURCES ft_puvel_duorask_lockstep.s BASE 0x80108CE8
  LDFLAGS --defsym=it_802C17DC=0x802C17DC --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_SetAccessory=0x8007E620
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000C2F8=0x8000C2F8
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ftCo_LandingFallSpecial_Enter=0x800D5CB0 --defsym=it_802C16F8=0x802C16F8
    --defsym=ft_800881D8=0x800881D8 --defsym=ft_PlaySFX=0x80088148 --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=it_802C1590=0x802C1590)
