# Guest code of the trophy display entry points' lockstep test: the nudge, the
# matching trophies, the group archive loads and the pedestal model, written
# from their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_entry_points_lockstep
  SOURCES ty_display_entry_points_lockstep.s
  BASE 0x8031BA78
  LDFLAGS --defsym=tyDisplay_8031B9DC=0x8031B9DC --defsym=DevText_Erase=0x80302BB0
  --defsym=DevText_SetCursorXY=0x80302A3C --defsym=sprintf=0x80323CF4 --defsym=DevText_Print=0x80302BE4
  --defsym=Toy_803060BC=0x803060BC --defsym=Toy_80304CC8=0x80304CC8 --defsym=Toy_803049F4=0x803049F4
  --defsym=Toy_803124BC=0x803124BC --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=TUL_JObjAlloc=0x8037210C
  --defsym=TUL_ArchiveGetPublicAddress=0x80380358 --defsym=TUL_JObjLoadJoint=0x80370E44
  --defsym=TUL_JObjAddChild=0x803717A8 --defsym=Toy_80306A48=0x80306A48
  --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=__assert=0x80388220)
