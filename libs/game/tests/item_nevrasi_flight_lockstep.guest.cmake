# Guest code of the volley creature's rise and descent physics and its
# projectiles' life and depth-speed callbacks, written from their steps.
korv_guest_code(TARGET game_test_support NAME item_nevrasi_flight_lockstep
  SOURCES item_nevrasi_flight_lockstep.s
  BASE 0x802D1620
  LDFLAGS --defsym=it_8027A344=0x8027A344 --defsym=it_80272C6C=0x80272C6C
    --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=it_802D16D4=0x802D16D4
    --defsym=it_802D1A44=0x802D1A44)
