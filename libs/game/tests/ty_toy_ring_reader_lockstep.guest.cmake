# Guest code of the trophy ring's preparation, written from its steps at its
# guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_ring_reader_lockstep SOURCES ty_toy_ring_reader_lockstep.s
  BASE 0x8030FE48
  LDFLAGS --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=Toy_8030813C=0x8030813C
          --defsym=lbArchive_LoadSymbols=0x80016C64)
