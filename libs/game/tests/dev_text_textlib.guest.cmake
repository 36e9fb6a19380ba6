# Guest code of the text windows' lockstep test, written from the steps of
# their creation, scrolling, erasing, cursor, scale, position, colour-index
# and printing functions at their guest addresses; the clearing, copying,
# formatting, report and assertion helpers are host stand-ins.
korv_guest_code(TARGET game_test_support NAME dev_text_textlib SOURCES dev_text_textlib.s BASE 0x80302834
  LDFLAGS --defsym=memcpy=0x800031F4 --defsym=memzero=0x8000C160 --defsym=vsnprintf=0x80323DC8
          --defsym=OSReport=0x803456A8 --defsym=__assert=0x80388220)
