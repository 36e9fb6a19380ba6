# Guest code of the item switch menu's picture frame lockstep test, written
# from its steps at its guest address; the language setting is a host stand-in.
korv_guest_code(TARGET game_test_support NAME menu_item_switch_picture SOURCES menu_item_switch_picture.s
  BASE 0x80233A98 LDFLAGS --defsym=lbLang_IsSettingJP=0x8000ADB4)
