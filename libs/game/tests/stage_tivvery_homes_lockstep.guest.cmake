# Guest code of the tivvery block grid's lockstep test: the home positions,
# written from their steps at their guest address; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_tivvery_homes_lockstep SOURCES stage_tivvery_homes_lockstep.s
  BASE 0x8021483C
  LDFLAGS --defsym=__assert=0x80388220 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC)
