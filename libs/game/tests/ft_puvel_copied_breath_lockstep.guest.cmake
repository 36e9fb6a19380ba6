# Guest code of the copier's copied breath lockstep test: the flame spawn,
# the gauges, the entries, the animations, the breath control and the
# collisions, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_copied_breath_lockstep
  SOURCES ft_puvel_copied_breath_lockstep.s BASE 0x800FA588
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_IsFramesRemaining=0x8006F238
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C --defsym=lb_8000B1CC=0x8000B1CC
    --defsym=TUL_Randi=0x80380580 --defsym=itDrazenFlame_Spawn=0x802ACBA0 --defsym=Item_8026AE60=0x8026AE60
    --defsym=ft_80089824=0x80089824 --defsym=ft_800892A0=0x800892A0 --defsym=ft_PlaySFX=0x80088148
    --defsym=Camera_RequestQuake=0x80030E44)
