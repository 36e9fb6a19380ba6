# Guest code of the carry lockstep tests: the carrier's countdowns and turn,
# the throw choice and the throw form switches, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_carry_lockstep SOURCES ft_carry_lockstep.s BASE 0x8009B8B4
  LDFLAGS --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ftCo_8009B518=0x8009B518
    --defsym=ftCo_8009BB64=0x8009BB64 --defsym=ftCo_8009C02C=0x8009C02C --defsym=ftCommon_8007D5D4=0x8007D5D4
    --defsym=ftCommon_8007D7FC=0x8007D7FC --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftCommon_8007E2F4=0x8007E2F4)
