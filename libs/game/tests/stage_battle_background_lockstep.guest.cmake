# Guest code of the battle stage's background lockstep test: the
# background's scenery-cycle process, written from its steps at its guest
# address; its callees (the unit's creator among them) are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_battle_background_lockstep
  SOURCES stage_battle_background_lockstep.s
  BASE 0x8021A3BC
  LDFLAGS --defsym=__assert=0x80388220 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=grAnime_801C8138=0x801C8138
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=grMaterial_801C9604=0x801C9604
          --defsym=grLib_801C96E8=0x801C96E8 --defsym=grBattle_80219D84=0x80219D84
          --defsym=TUL_JObjGetFlags=0x80371CE8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_Randi=0x80380580)
