# Guest code of the copier's cooking move lockstep test: its item callbacks,
# entries and the callbacks of its two states, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_lattik_lockstep
  SOURCES ft_puvel_lattik_lockstep.s BASE 0x8010CE5C
  LDFLAGS --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=TUL_Randi=0x80380580 --defsym=it_802C837C=0x802C837C --defsym=it_802C74D8=0x802C74D8
    --defsym=it_802C760C=0x802C760C --defsym=it_802C7658=0x802C7658 --defsym=it_802C7678=0x802C7678
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80084EEC=0x80084EEC
    --defsym=ft_800827A0=0x800827A0 --defsym=ft_80081D0C=0x80081D0C --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC)
