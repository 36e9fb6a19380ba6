# Guest code of the text windows' lockstep test, written from the steps of
# their scrolling, erasing, cursor, scale, position, colour-index and
# printing functions at their guest addresses; the clearing and copying
# helpers are host stand-ins.
korv_guest_code(TARGET game_test_support NAME dev_text_textlib SOURCES dev_text_textlib.s BASE 0x803029B4
  LDFLAGS --defsym=memcpy=0x800031F4 --defsym=memzero=0x8000C160)
