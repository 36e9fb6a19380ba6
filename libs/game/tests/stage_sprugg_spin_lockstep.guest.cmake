# Guest code of the sprugg platform's lockstep test: its per-frame spin and
# the spin trigger, written from their steps at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_sprugg_spin_lockstep SOURCES stage_sprugg_spin_lockstep.s
  BASE 0x801FE440
  LDFLAGS --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=grSp_803B8278=0x803B8278 --defsym=lbl_804D4770=0x804D4770
          --defsym=lbl_804D4778=0x804D4778 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=TUL_Randi=0x80380580
          --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=Ground_801C53EC=0x801C53EC
          --defsym=grAnime_801C83D0=0x801C83D0 --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=grSprugg_801FF150=0x801FF150
          --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=lb_8000B1CC=0x8000B1CC --defsym=lbl_803E4D8C=0x803E4D8C
          --defsym=OSReport=0x803456A8)
