# Guest code of the old wenderly wind cycle lockstep test: map object 7's
# process, its calls in the order of its steps (blow, turn, rest); its
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_oldwenderly_wind_cycle_lockstep
  SOURCES stage_oldwenderly_wind_cycle_lockstep.s
  BASE 0x802113E0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=lb_80011A50=0x80011A50
          --defsym=ftLib_GetOpponentsDir=0x800864A8 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=grAnime_801C8138=0x801C8138 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=TUL_Randi=0x80380580)
