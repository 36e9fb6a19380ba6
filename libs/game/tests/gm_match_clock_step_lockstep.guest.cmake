# Guest code of the match clock step's lockstep test, written from its steps
# at its guest address; the pause, timer and sound callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_match_clock_step_lockstep SOURCES gm_match_clock_step_lockstep.s
  BASE 0x8016CD98
  LDFLAGS --defsym=gm_801A4624=0x801A4624 --defsym=gm_801A46B8=0x801A46B8 --defsym=ifTime_IsTimerHidden=0x802F4898
  --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=lbAudioAx_80023870=0x80023870)
