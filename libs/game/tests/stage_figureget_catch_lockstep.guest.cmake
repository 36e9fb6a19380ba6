# Guest code of the figure-get catch lockstep test: the catch callback, the
# loss count and the settled test, each at its guest address; the item calls
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_figureget_catch_lockstep
  SOURCES stage_figureget_catch_lockstep.s
  BASE 0x80219B10
  LDFLAGS --defsym=it_802F2020=0x802F2020 --defsym=it_802F202C=0x802F202C)
