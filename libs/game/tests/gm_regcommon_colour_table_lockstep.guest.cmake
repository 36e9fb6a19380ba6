# Guest code of the opponents' costume table, written from its steps at its
# guest address; the costume count, the report and the assertion are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_regcommon_colour_table_lockstep
  SOURCES gm_regcommon_colour_table_lockstep.s
  BASE 0x8017BEC8
  LDFLAGS --defsym=gm_GetNumCostumesForCKind=0x80169238 --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220)
