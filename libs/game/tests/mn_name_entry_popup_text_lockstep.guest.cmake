# Guest code of the glyph-variant pop-up text's lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_name_entry_popup_text_lockstep
  SOURCES mn_name_entry_popup_text_lockstep.s
  BASE 0x8023D130
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_SisLib_803A6754=0x803A6754 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=TUL_SisLib_803A6B98=0x803A6B98 --defsym=TUL_SisLib_803A74F0=0x803A74F0)
