# Guest code of the charging creature's charge entry, run and leap physics
# and departure physics, written from their steps.
korv_guest_code(TARGET game_test_support NAME item_tevrik_flight_lockstep
  SOURCES item_tevrik_flight_lockstep.s
  BASE 0x802CE008
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027A160=0x8027A160 --defsym=it_8027A344=0x8027A344)
