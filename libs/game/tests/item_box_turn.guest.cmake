# Guest code of the box-turn lockstep test, laid out from its steps at its
# guest addresses; the joint query, the vector turn and the assertion are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_box_turn SOURCES item_box_turn.s BASE 0x80271830
  LDFLAGS --defsym=it_802746F8=0x802746F8 --defsym=lbVector_RotateAboutUnitAxis=0x8000D8F4
          --defsym=__assert=0x80388220)
