# Guest code of the name-tag marker's lockstep test: its per-frame placement,
# written from its steps at its guest address.
korv_guest_code(TARGET game_test_support NAME hud_nametag_proc_lockstep SOURCES hud_nametag_proc_lockstep.s
  BASE 0x802FCC44
  LDFLAGS --defsym=lbVector_WorldToScreen=0x8000E210 --defsym=Camera_80030A50=0x80030A50
          --defsym=Player_GetPlayerState=0x800322C0 --defsym=Player_GetPlayerSlotType=0x8003241C
          --defsym=Player_LoadPlayerCoords=0x800326CC --defsym=Player_GetStocks=0x80033BD8
          --defsym=Player_GetNametagSlotID=0x8003556C --defsym=Player_80036058=0x80036058
          --defsym=Player_800360D8=0x800360D8 --defsym=gm_8016B258=0x8016B258
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjSetFlags=0x80371D00
          --defsym=TUL_JObjClearFlags=0x80371F00 --defsym=__assert=0x80388220
          --defsym=TUL_SisLib_803A746C=0x803A746C)
