# Guest code of the first multi-man mode's match-enter lockstep test, written
# from its steps at its guest address; its callees are host stand-ins and the
# unit's own common-rules port.
korv_guest_code(TARGET game_test_support NAME gm_multiman_enter_lockstep SOURCES gm_multiman_enter_lockstep.s
  BASE 0x801B6BE8
  LDFLAGS --defsym=gm_GetGameModeStateEnterData=0x801A427C --defsym=gm_801B69C0=0x801B69C0
          --defsym=gm_SetupAllPlayerDefaults=0x80167A14 --defsym=gm_SetupHumanPlayer=0x801B0620
          --defsym=gm_LoadRumbleEnabled=0x8016F088 --defsym=gm_80182554=0x80182554
          --defsym=gm_CKindToSelKind=0x80164024 --defsym=gmMainLib_8015D6A4=0x8015D6A4
          --defsym=gm_80182DF0=0x80182DF0 --defsym=gmMainLib_8015D6BC=0x8015D6BC --defsym=gm_80181A44=0x80181A44
          --defsym=gm_80181B64=0x80181B64 --defsym=gm_80181AC8=0x80181AC8)
