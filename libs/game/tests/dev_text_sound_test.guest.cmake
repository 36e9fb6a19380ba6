# Guest code of the sound test's lockstep test, written from the steps of its
# set-up and group selection at their guest addresses; the archive loader is
# a host stand-in.
korv_guest_code(TARGET game_test_support NAME dev_text_sound_test SOURCES dev_text_sound_test.s BASE 0x802FF7DC
  LDFLAGS --defsym=lbArchive_LoadSymbols=0x80016C64)
