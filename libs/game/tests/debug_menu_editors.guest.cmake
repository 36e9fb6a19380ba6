# Guest code of the debug-menu editors' lockstep test, written from the steps
# of the two value editors and the main-stick reader at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME debug_menu_editors SOURCES debug_menu_editors.s BASE 0x80303444
  LDFLAGS --defsym=lbAudioAx_80024030=0x80024030 --defsym=__cvt_fp2unsigned=0x803228C0)
