# Guest code of the home-run contest's end lockstep test: the saved-units
# accessor, the best table's load and save, and the end process at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_home_run_end_lockstep SOURCES gm_home_run_end_lockstep.s
  BASE 0x80180AE4
  LDFLAGS --defsym=gm_CKindToSelKind=0x80164024 --defsym=gmMainLib_8015D06C=0x8015D06C
          --defsym=gm_801A4624=0x801A4624 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=gm_8016B328=0x8016B328)
