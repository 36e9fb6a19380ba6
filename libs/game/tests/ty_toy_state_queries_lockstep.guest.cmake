# Guest code of the completion checks' and the state queries' lockstep
# test, written from their steps at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_state_queries_lockstep SOURCES ty_toy_state_queries_lockstep.s
  BASE 0x80304470
  LDFLAGS --defsym=Toy_80304B94=0x80304B94
          --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78)
