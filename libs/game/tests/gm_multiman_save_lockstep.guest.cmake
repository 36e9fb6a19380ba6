# Guest code of the multi-man save lockstep test: the save with its unlock
# checks and the first mode's match exit, written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_multiman_save_lockstep SOURCES gm_multiman_save_lockstep.s
  BASE 0x801B688C
  LDFLAGS --defsym=lbCardNew_AllocWorkArea=0x8001C550 --defsym=lbCardGame_LoadArchive=0x8001D164
          --defsym=lbCardGame_SaveChanges=0x8001CE00 --defsym=gm_80181A14=0x80181A14
          --defsym=gm_80181A24=0x80181A24 --defsym=gm_80181A34=0x80181A34
          --defsym=gm_GetCurrentGameMode=0x801A4310 --defsym=gm_80173498=0x80173498
          --defsym=gm_80164504=0x80164504 --defsym=gm_80173C70=0x80173C70 --defsym=gm_80173EEC=0x80173EEC
          --defsym=gm_80172898=0x80172898 --defsym=gm_80173460=0x80173460
          --defsym=gm_InitChallengerData=0x801736E8 --defsym=gm_ChangeGameModeAfterCurrentScene=0x801A42F8
          --defsym=gm_80173754=0x80173754 --defsym=gm_GetGameModeStateExitData=0x801A4284
          --defsym=gm_SetNextGameModeStateId=0x801A42A0 --defsym=gm_80162968=0x80162968
          --defsym=gm_8016247C=0x8016247C --defsym=gm_80182578=0x80182578 --defsym=gm_CKindToSelKind=0x80164024
          --defsym=gmMainLib_8015D6A4=0x8015D6A4 --defsym=gm_80182DF0=0x80182DF0
          --defsym=gmMainLib_8015D6D8=0x8015D6D8)
