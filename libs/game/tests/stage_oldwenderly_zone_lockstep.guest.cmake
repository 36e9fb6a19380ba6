# Guest code of the old wenderly zone lockstep test: the zone test and the
# wind callback after it, written from their steps at their guest
# addresses; the fighter position is a host stand-in.
korv_guest_code(TARGET game_test_support NAME stage_oldwenderly_zone_lockstep
  SOURCES stage_oldwenderly_zone_lockstep.s
  BASE 0x8021128C
  LDFLAGS --defsym=ftLib_GetPos=0x80086644)
