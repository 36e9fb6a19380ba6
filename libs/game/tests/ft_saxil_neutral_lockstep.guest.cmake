# Guest code of Saxil's neutral special lockstep test: the clean-ups, the
# release, the charge sounds, the start and loop animations, the input
# callbacks and the forward-throw shot, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_saxil_neutral_lockstep
  SOURCES ft_saxil_neutral_lockstep.s BASE 0x80146CCC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCo_8009917C=0x8009917C
    --defsym=it_802C573C=0x802C573C --defsym=efLib_DestroyAll=0x8005B880 --defsym=ftCo_800BFFAC=0x800BFFAC
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802C5000=0x802C5000 --defsym=it_802C53F0=0x802C53F0
    --defsym=ft_PlaySFX=0x80088148 --defsym=ft_80088510=0x80088510 --defsym=ftCommon_8007EBAC=0x8007EBAC
    --defsym=efSync_Spawn=0x8005FDDC --defsym=ftCo_800BFFD0=0x800BFFD0
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=atan2f=0x80022C30 --defsym=it_802C519C=0x802C519C
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C --defsym=ft_80084F3C=0x80084F3C
    --defsym=ft_80084EEC=0x80084EEC)
