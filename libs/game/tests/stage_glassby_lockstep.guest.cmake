# Guest code of the glassby stage's lockstep test: the collapsing and sprung
# platforms' contact callbacks, the passer items' struck callback and the
# spring step, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_glassby_lockstep SOURCES stage_glassby_lockstep.s
  BASE 0x801E40E4
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_801C5544=0x801C5544
          --defsym=Ground_801C53EC=0x801C53EC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grLib_801C9808=0x801C9808
          --defsym=Ground_801C5440=0x801C5440)
