# Guest code of the copier's inhale services lockstep test: the services of
# the captured side, the loss of a copied ability, the inhale starts, the
# catch callbacks and the ground/air switches, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_inhale_services_lockstep
  SOURCES ft_puvel_inhale_services_lockstep.s BASE 0x800F58AC
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
    --defsym=mpUpdateFloorSkip=0x8004CBE8 --defsym=TUL_Randi=0x80380580
    --defsym=ftPv_SpecialN_800F19AC=0x800F19AC --defsym=ftPv_SpecialN_800F190C=0x800F190C
    --defsym=ftPv_SpecialN_800EEEC4=0x800EEEC4 --defsym=it_802ADA1C=0x802ADA1C --defsym=ft_PlaySFX=0x80088148
    --defsym=ftCo_8008EC90=0x8008EC90 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=it_802F23AC=0x802F23AC --defsym=it_802F2810=0x802F2810 --defsym=ftCo_800BD19C=0x800BD19C
    --defsym=ftCo_800BD620=0x800BD620 --defsym=ftData_80085E50=0x80085E50 --defsym=lbAnim_8001E8F8=0x8001E8F8
    --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=ftCommon_8007E2D0=0x8007E2D0 --defsym=it_802F23EC=0x802F23EC
    --defsym=ftPv_SpecialN_800F9070=0x800F9070 --defsym=ftCommon_8007E2F4=0x8007E2F4
    --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=ftCommon_8007D7FC=0x8007D7FC
    --defsym=ftWalkCommon_800DFCA4=0x800DFCA4)
