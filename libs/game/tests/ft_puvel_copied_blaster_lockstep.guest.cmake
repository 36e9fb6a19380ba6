# Guest code of the copier's copied blaster lockstep test: the shot, the
# entries and the states' animation callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_copied_blaster_lockstep
  SOURCES ft_puvel_copied_blaster_lockstep.s BASE 0x800FDF30
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftpickupitem_80094818=0x80094818
    --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900 --defsym=ft_PlaySFX=0x80088148
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220
    --defsym=it_802AE8A8=0x802AE8A8 --defsym=it_802ADDD0=0x802ADDD0 --defsym=it_802AE538=0x802AE538
    --defsym=it_802AE608=0x802AE608 --defsym=it_802AE1D0=0x802AE1D0 --defsym=it_8029C6A4=0x8029C6A4)
