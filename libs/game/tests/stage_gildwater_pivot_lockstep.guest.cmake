# Guest code of the gildwater pivot's lockstep test: its contact callback,
# written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_gildwater_pivot_lockstep SOURCES stage_gildwater_pivot_lockstep.s
  BASE 0x80200578
  LDFLAGS --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC)
