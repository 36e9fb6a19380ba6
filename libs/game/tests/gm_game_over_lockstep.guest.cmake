# Guest code of the game-over scene's lockstep test: the coin counter, score
# text, prompt, the two procs, the builder, entry and exit, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_game_over_lockstep SOURCES gm_game_over_lockstep.s
  BASE 0x8019EFC4
  LDFLAGS --defsym=lb_8000C1C0=0x8000C1C0 --defsym=lb_8000C290=0x8000C290 --defsym=lb_80011AC4=0x80011AC4
          --defsym=lb_80011E24=0x80011E24 --defsym=lbArchive_LoadSymbols=0x80016C64
          --defsym=lbArchive_80016DBC=0x80016DBC --defsym=lbArchive_80016EFC=0x80016EFC
          --defsym=lbAudioAx_800236DC=0x800236DC --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=lbAudioAx_80023F28=0x80023F28 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=gm_80160474=0x80160474 --defsym=gm_801604DC=0x801604DC --defsym=gm_80160564=0x80160564
          --defsym=gm_80167858=0x80167858 --defsym=gm_8016895C=0x8016895C --defsym=fn_80168F2C=0x80168F2C
          --defsym=fn_80168F7C=0x80168F7C --defsym=gm_GetCurrentGameMode=0x801A4310
          --defsym=gm_801A4B60=0x801A4B60 --defsym=Toy_803060BC=0x803060BC --defsym=Toy_803102D0=0x803102D0
          --defsym=Toy_803124BC=0x803124BC --defsym=TUL_MObjReqAnim=0x80362E98 --defsym=TUL_MObjAnim=0x803630FC
          --defsym=TUL_CObjLoadDesc=0x8036A590 --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_JObjSetFlags=0x80371D00 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlags=0x80371F00 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=__assert=0x80388220 --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=GObj_Create=0x803901F0
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=GObj_SetupGXLinkMax=0x8039075C
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=TUL_SisLib_803A611C=0x803A611C
          --defsym=TUL_SisLib_803A62A0=0x803A62A0 --defsym=TUL_SisLib_803A6754=0x803A6754
          --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=TUL_SisLib_803A7664=0x803A7664)
