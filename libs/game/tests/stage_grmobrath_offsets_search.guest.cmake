# Guest code of the jungle stage's offsets and item-search lockstep test: the
# crumbling-platform and one-shot on-inits and the catchable-item search
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grmobrath_offsets_search SOURCES stage_grmobrath_offsets_search.s
  BASE 0x801D6074
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randf=0x80380528
          --defsym=grAnime_801C8138=0x801C8138 --defsym=grAnime_801C78FC=0x801C78FC
          --defsym=Ground_801C4DA0=0x801C4DA0 --defsym=itGetKind=0x8026B300 --defsym=it_8026B294=0x8026B294)
