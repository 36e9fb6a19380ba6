# Guest code of the debug-menu chain's lockstep test, written from the steps
# of the event delivery, the window width and the submenu opening at their guest addresses;
# their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME debug_menu_chain_code SOURCES debug_menu_chain_code.s BASE 0x80302E00
  LDFLAGS --defsym=TUL_ObjAlloc=0x8037ABC8 --defsym=un_80303FD4=0x80303FD4
          --defsym=DevText_StrLen=0x80301E44)
