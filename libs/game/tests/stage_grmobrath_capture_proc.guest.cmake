# Guest code of the jungle stage capture object's per-frame lockstep test: the
# process written from its steps at its guest address, each call at its
# return address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grmobrath_capture_proc SOURCES stage_grmobrath_capture_proc.s
  BASE 0x801D577C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randi=0x80380580
          --defsym=TUL_Randf=0x80380528 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grMobrath_801D8314=0x801D8314
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=Ground_801C4D70=0x801C4D70 --defsym=grAnime_801C7A04=0x801C7A04
          --defsym=grMobrath_801D8078=0x801D8078 --defsym=it_802E20D8=0x802E20D8 --defsym=Ground_801C5440=0x801C5440
          --defsym=grMaterial_801C9604=0x801C9604 --defsym=ftCo_8009EC70=0x8009EC70 --defsym=it_802E2330=0x802E2330
          --defsym=grMaterial_801C95C4=0x801C95C4)
