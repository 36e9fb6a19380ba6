# Guest code of the ship body's lockstep test: its per-frame logic, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_drennic_body_lockstep SOURCES stage_drennic_body_lockstep.s
  BASE 0x80205F30
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=TUL_Randi=0x80380580 --defsym=grAnime_801C8098=0x801C8098
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=Player_GetPlayerSlotType=0x8003241C
          --defsym=Player_LoadPlayerCoords=0x800326CC --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=it_802E7654=0x802E7654 --defsym=grMaterial_801C9604=0x801C9604)
