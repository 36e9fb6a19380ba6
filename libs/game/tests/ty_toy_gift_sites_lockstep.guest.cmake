# Guest code of the trophy gift with every store choice spelled out,
# written from its steps at its guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_gift_sites_lockstep SOURCES ty_toy_gift_sites_lockstep.s
  BASE 0x8030562C
  LDFLAGS --defsym=gm_IsCurrently1PMode=0x8016B498 --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=Toy_80305918=0x80305918
          --defsym=_Toy_80304D30=0x80304D30 --defsym=gm_80164430=0x80164430 --defsym=gm_80164504=0x80164504
          --defsym=Toy_803060BC=0x803060BC --defsym=gm_80172C44=0x80172C44)
