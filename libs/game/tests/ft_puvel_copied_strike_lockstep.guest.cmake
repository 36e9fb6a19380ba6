# Guest code of the copier's copied strike lockstep test: the unit's ten
# functions, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_copied_strike_lockstep
  SOURCES ft_puvel_copied_strike_lockstep.s BASE 0x800F99BC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftAnim_8006EBA4=0x8006EBA4
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC --defsym=ftCo_Fall_Enter=0x800CC730
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftCommon_8007DB24=0x8007DB24 --defsym=ftCommon_ClampAirDrift=0x8007D468
    --defsym=efSync_Spawn=0x8005FDDC --defsym=ft_80084FA8=0x80084FA8 --defsym=ft_80084EEC=0x80084EEC
    --defsym=ft_80084DB0=0x80084DB0 --defsym=ft_800827A0=0x800827A0 --defsym=ft_80081D0C=0x80081D0C
    --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240)
