# Guest code of the trophy display's model builders lockstep test, written
# from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_model_builders_lockstep
  SOURCES ty_display_model_builders_lockstep.s
  BASE 0x8031BC54
  LDFLAGS --defsym=tyDisplay_8031B9DC=0x8031B9DC --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjAlloc=0x8037210C --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_ArchiveGetPublicAddress=0x80380358
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddChild=0x803717A8
          --defsym=Toy_80306A48=0x80306A48 --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=DevText_Erase=0x80302BB0 --defsym=DevText_SetCursorXY=0x80302A3C
          --defsym=sprintf=0x80323CF4 --defsym=DevText_Print=0x80302BE4
          --defsym=lbArchive_80016EFC=0x80016EFC --defsym=Toy_80308250=0x80308250
          --defsym=Toy_803087F4=0x803087F4 --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=Toy_803124BC=0x803124BC)
