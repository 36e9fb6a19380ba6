# Guest code of the Wimbo's flight lockstep test: the flight physics and the
# flight collision written from their steps at their guest addresses, with
# their constants in a table of their own; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_wimbo_flight SOURCES item_wimbo_flight.s BASE 0x802E09BC
  LDFLAGS --defsym=it_802750E8=0x802750E8 --defsym=it_802E0D9C=0x802E0D9C --defsym=it_8026DA08=0x8026DA08
          --defsym=it_80276308=0x80276308)
