# Guest code of the copier's copied bow item routines lockstep test: the
# state index, the flag query, the forget, remove, create and shoot
# routines, the entries, the air release's end and the release states' switches, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_copied_bow_items_lockstep
  SOURCES ft_puvel_copied_bow_items_lockstep.s BASE 0x800FB394
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802A83E0=0x802A83E0 --defsym=it_802A8A7C=0x802A8A7C
    --defsym=itHestorArrow_802A850C=0x802A850C --defsym=it_802AF1A4=0x802AF1A4 --defsym=it_802AF304=0x802AF304
    --defsym=ftpickupitem_80094818=0x80094818 --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
    --defsym=ftAnim_SetAnimRate=0x8006F190 --defsym=ft_8008A2BC=0x8008A2BC)
