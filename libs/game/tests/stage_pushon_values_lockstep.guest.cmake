# Guest code of the push-on stage's values lockstep test: the contact
# callback, the two key tables and the line values, written from their steps
# at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pushon_values_lockstep SOURCES stage_pushon_values_lockstep.s
  BASE 0x802190A0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=mpJointFromLine=0x80056B6C --defsym=mpLineGetKind=0x80054C6C)
