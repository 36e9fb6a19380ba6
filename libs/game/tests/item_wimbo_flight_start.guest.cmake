# Guest code of the Wimbo's flight start lockstep test: the flight start
# written from its steps at its guest address, with its constants in a table
# of its own; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_wimbo_flight_start SOURCES item_wimbo_flight_start.s BASE 0x802E0734
  LDFLAGS --defsym=it_8027C56C=0x8027C56C --defsym=it_802756E0=0x802756E0 --defsym=it_802E1648=0x802E1648)
