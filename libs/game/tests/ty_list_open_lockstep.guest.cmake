# Guest code of the trophy list's entry point, written block by block from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_list_open_lockstep
  SOURCES ty_list_open_lockstep.s BASE 0x803147C4
  LDFLAGS --defsym=memzero=0x8000C160 --defsym=_tyList_8031457C=0x8031457C
          --defsym=OSReport=0x803456A8 --defsym=OSVozaz=0x80345728
          --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=GObj_Create=0x803901F0
          --defsym=Toy_LoadLObjList=0x80306EEC --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=Toy_80307470=0x80307470
          --defsym=Toy_GetTrophyTotal=0x80304870 --defsym=_tyList_80313774=0x80313774
          --defsym=TUL_PadRenewStatus=0x80377CE8)
