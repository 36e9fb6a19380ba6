# Guest code of the launcher stage's rotating launcher lockstep test: its
# per-frame process, written from its steps at its guest address; its callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_oldmobrath_launcher_lockstep
  SOURCES stage_oldmobrath_launcher_lockstep.s
  BASE 0x8020F888
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_Randi=0x80380580 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=grOldMobrath_80210650=0x80210650 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=Ground_801C4D70=0x801C4D70 --defsym=grAnime_801C7A04=0x801C7A04
          --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=grMaterial_801C95C4=0x801C95C4
          --defsym=ftCo_8009EC70=0x8009EC70 --defsym=Ground_801C5440=0x801C5440)
