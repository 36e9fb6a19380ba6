# The wenderly hazard's per-frame process, written from its steps, with the
# recording code that reports its push direction.
korv_guest_code(TARGET game_test_support NAME patched_wenderly SOURCES patched_wenderly.s BASE 0x802113E0
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=grAnime_801C8138=0x801C8138 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=__assert=0x80388220 --defsym=ftLib_GetOpponentsDir=0x800864A8
          --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=Camera_RequestQuake=0x80030E44 --defsym=lb_80011A50=0x80011A50)
