# Guest code of the copier's charged ball lockstep test: the clean-up hooks,
# the fire, the charging sounds, the ground loop animation and the button
# callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_charged_ball_lockstep
  SOURCES ft_puvel_charged_ball_lockstep.s BASE 0x8010709C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCo_8009917C=0x8009917C
    --defsym=it_802C573C=0x802C573C --defsym=efLib_DestroyAll=0x8005B880 --defsym=ftCo_800BFFAC=0x800BFFAC
    --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802C5000=0x802C5000 --defsym=it_802C53F0=0x802C53F0
    --defsym=ft_PlaySFX=0x80088148 --defsym=ft_80088510=0x80088510 --defsym=ftCommon_8007EBAC=0x8007EBAC
    --defsym=efSync_Spawn=0x8005FDDC --defsym=ftCo_800BFFD0=0x800BFFD0)
