# Guest code of the garden stage's lockstep test: the map objects' on-inits,
# the hazard's per-frame process, the current's push callback and its
# splash, written from their steps at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_garden_lockstep SOURCES stage_garden_lockstep.s
  BASE 0x80202DC8
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Ground_801C53EC=0x801C53EC --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=grAnime_801C83D0=0x801C83D0
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=Item_80268E5C=0x80268E5C --defsym=TUL_JObjRemoveAnimAll=0x8036F6B4
          --defsym=ftLib_GetPos=0x80086644 --defsym=ftLib_GetPrevPos=0x80086684
          --defsym=ftLib_80086B80=0x80086B80 --defsym=grLib_801C96F8=0x801C96F8
          --defsym=Ground_801C10B8=0x801C10B8 --defsym=Ground_801C4E70=0x801C4E70
          --defsym=grMaterial_801C8CFC=0x801C8CFC)
