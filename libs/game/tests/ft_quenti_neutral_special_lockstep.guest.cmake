# Guest code of Quenti's neutral special lockstep test, written from the
# steps of its functions at their guest addresses; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_quenti_neutral_special_lockstep
  SOURCES ft_quenti_neutral_special_lockstep.s BASE 0x800E5CB0
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftParts_GetBoneIndex=0x8007500C
  --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_8029C6A4=0x8029C6A4 --defsym=it_8029C6CC=0x8029C6CC
  --defsym=it_802AE1D0=0x802AE1D0 --defsym=ftLib_GetKind=0x800872A4 --defsym=ft_PlaySFX=0x80088148
  --defsym=it_802ADDD0=0x802ADDD0 --defsym=it_802AE538=0x802AE538 --defsym=it_802AE608=0x802AE608
  --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftpickupitem_80094818=0x80094818
  --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900 --defsym=it_802AE8A8=0x802AE8A8
  --defsym=it_8026BAE8=0x8026BAE8 --defsym=atan2f=0x80022C30
  --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=OSReport=0x803456A8
  --defsym=__assert=0x80388220)
