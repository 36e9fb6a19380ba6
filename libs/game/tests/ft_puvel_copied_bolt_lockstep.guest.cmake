# Guest code of the copier's copied electric projectile lockstep test: the
# unit's ten functions, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_copied_bolt_lockstep
  SOURCES ft_puvel_copied_bolt_lockstep.s BASE 0x800F9FD4
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=ft_PlaySFX=0x80088148
    --defsym=ft_80084F3C=0x80084F3C --defsym=ft_80082708=0x80082708 --defsym=ft_80081D0C=0x80081D0C
    --defsym=ft_80084DB0=0x80084DB0 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ftCo_80096900=0x80096900
    --defsym=itZorvikThunderJolt_Spawn=0x802B338C)
