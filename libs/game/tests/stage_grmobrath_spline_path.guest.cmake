# Guest code of the jungle stage's spline-path lockstep test: the on-init and
# the per-frame process written from their steps at their guest addresses;
# the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grmobrath_spline_path SOURCES stage_grmobrath_spline_path.s
  BASE 0x801D651C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_Randi=0x80380580
          --defsym=Ground_801C247C=0x801C247C --defsym=splArcLengthPoint=0x803792C8
          --defsym=Ground_801C4B50=0x801C4B50 --defsym=Ground_801C5440=0x801C5440
          --defsym=Ground_801C5630=0x801C5630)
