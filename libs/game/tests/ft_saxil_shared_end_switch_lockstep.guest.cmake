# Guest code of the lockstep test of the end state's change to the air that
# another kind's up special shares, written from its steps.
korv_guest_code(TARGET game_test_support NAME ft_saxil_shared_end_switch_lockstep
  SOURCES ft_saxil_shared_end_switch_lockstep.s BASE 0x8012744C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftCommon_8007D60C=0x8007D60C)
