# Two kind initialisers, written from their blocks, with the playback codes.
korv_guest_code(TARGET game_test_support NAME patched_kind_inits SOURCES patched_kind_inits.s BASE 0x80123954
  LDFLAGS --defsym=Player_GetEntityAtIndex=0x8003418C --defsym=ftCommon_8007D5D4=0x8007D5D4
          --defsym=ftWv_Init_80123BF0=0x80123BF0 --defsym=ft_800849EC=0x800849EC --defsym=ftCommon_8007D7FC=0x8007D7FC
          --defsym=ftWv_Init_80123B3C=0x80123B3C --defsym=ftPartSetRotY=0x80075AF0)
korv_guest_code(TARGET game_test_support NAME patched_accessory SOURCES patched_accessory.s BASE 0x8013C360
  LDFLAGS --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=TUL_ObjAlloc=0x8037ABC8
          --defsym=ftPartsPObjSetDefaultClass=0x80074148 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=ftPartsPObjClearDefaultClass=0x80074170 --defsym=ftParts_80075650=0x80075650
          --defsym=ftParts_8007487C=0x8007487C --defsym=ftCo_8009DC54=0x8009DC54)
