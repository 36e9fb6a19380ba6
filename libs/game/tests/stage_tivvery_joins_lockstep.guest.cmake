# Guest code of the tivvery block grid's joins lockstep test: the joins
# around a removed cell, the join pass and the touch callback, written from
# their steps at their guest addresses; the join is a host stand-in.
korv_guest_code(TARGET game_test_support NAME stage_tivvery_joins_lockstep SOURCES stage_tivvery_joins_lockstep.s
  BASE 0x802150C4
  LDFLAGS --defsym=mpLib_800581DC=0x800581DC)
