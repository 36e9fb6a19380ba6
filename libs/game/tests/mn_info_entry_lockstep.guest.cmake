# Guest code of the information page's entry lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_info_entry_lockstep SOURCES mn_info_entry_lockstep.s
  BASE 0x80252758
  LDFLAGS --defsym=lbArchive_LoadSections=0x80016AF0 --defsym=mnInfo_80251AFC=0x80251AFC
          --defsym=GObj_Create=0x803901F0 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=OSReport=0x803456A8
          --defsym=__assert=0x80388220 --defsym=mnInfo_80252720=0x80252720
          --defsym=GObj_InitUserData=0x80390B68 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368)
