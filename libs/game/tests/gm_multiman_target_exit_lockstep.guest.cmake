# Guest code of the target test's match-exit lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_multiman_target_exit_lockstep
  SOURCES gm_multiman_target_exit_lockstep.s
  BASE 0x801B65D4
  LDFLAGS --defsym=gm_GetGameModeStateExitData=0x801A4284 --defsym=gm_80162968=0x80162968
          --defsym=gm_8016247C=0x8016247C --defsym=gm_SetNextGameModeStateId=0x801A42A0
          --defsym=gm_CKindToSelKind=0x80164024 --defsym=gmMainLib_8015D438=0x8015D438
          --defsym=gmMainLib_8015D450=0x8015D450 --defsym=Ground_801C1DE4=0x801C1DE4
          --defsym=gmMainLib_8015EDBC=0x8015EDBC --defsym=gmMainLib_8015ED98=0x8015ED98
          --defsym=gmMainLib_8015EDB0=0x8015EDB0 --defsym=gmMainLib_8015D48C=0x8015D48C
          --defsym=gmMainLib_8015D4E8=0x8015D4E8 --defsym=gm_801733D8=0x801733D8 --defsym=gm_8017341C=0x8017341C
          --defsym=gm_80164504=0x80164504 --defsym=gm_80173AA4=0x80173AA4 --defsym=gm_80173EEC=0x80173EEC
          --defsym=gm_80172898=0x80172898 --defsym=gm_InitChallengerData=0x801736E8
          --defsym=gm_SetPendingGameMode=0x801A42E8 --defsym=gm_SetNewGameModePending=0x801A42D4
          --defsym=gm_80173754=0x80173754)
