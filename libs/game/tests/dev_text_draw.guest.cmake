# Guest code of the text window drawing's lockstep test, written from its
# steps at its guest address; the font set-up and the rectangle and character
# drawing are host stand-ins.
korv_guest_code(TARGET game_test_support NAME dev_text_draw SOURCES dev_text_draw.s BASE 0x803022BC
  LDFLAGS --defsym=tul_80391A04=0x80391A04 --defsym=DrawRectangle=0x80391580 --defsym=DrawASCII=0x80391664)
