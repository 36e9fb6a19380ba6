# Guest code of the trophy display build and its base copies, written from
# their steps, every block at its own address; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_reader_display_lockstep
  SOURCES ty_toy_scene_reader_display_lockstep.s
  BASE 0x80307BA0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=TUL_ArchiveGetPublicAddress=0x80380358
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddChild=0x803717A8
          --defsym=_Toy_80307F64=0x80307F64 --defsym=Toy_803060BC=0x803060BC --defsym=Toy_8030813C=0x8030813C
          --defsym=lbArchive_80016EFC=0x80016EFC --defsym=TUL_GObjFree=0x80390228 --defsym=GObj_Create=0x803901F0
          --defsym=TUL_JObjAlloc=0x8037210C --defsym=TUL_GObjObject_80390A70=0x80390A70
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=DevText_Erase=0x80302BB0
          --defsym=DevText_SetCursorXY=0x80302A3C --defsym=sprintf=0x80323CF4 --defsym=DevText_Print=0x80302BE4
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=OSReport=0x803456A8)
