# Guest code of the copier's egg move lockstep test: the move's attribute
# accessors and the victim's capture callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_umvari_lockstep
  SOURCES ft_puvel_umvari_lockstep.s BASE 0x80109260)
korv_guest_code(TARGET game_test_support NAME ft_puvel_umvari_victim_lockstep
  SOURCES ft_puvel_umvari_victim_lockstep.s BASE 0x8010A930
  LDFLAGS --defsym=ftCommon_8007DB58=0x8007DB58 --defsym=ftCo_8009750C=0x8009750C
    --defsym=ftCo_800DD168=0x800DD168 --defsym=ftCo_800DB368=0x800DB368
    --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftColl_8007B62C=0x8007B62C)
