# Guest code of the trophy base copy lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_base_lockstep SOURCES ty_toy_base_lockstep.s
  BASE 0x80307BA0
  LDFLAGS --defsym=lbArchive_LoadSymbols=0x80016C64 --defsym=TUL_ArchiveGetPublicAddress=0x80380358
          --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAddChild=0x803717A8
          --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=_Toy_80307F64=0x80307F64 --defsym=Toy_803060BC=0x803060BC)
