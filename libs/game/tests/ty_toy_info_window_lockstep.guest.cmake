# Guest code of the developer info window, written from its steps at its
# guest address; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_info_window_lockstep SOURCES ty_toy_info_window_lockstep.s
  BASE 0x80311788
  LDFLAGS --defsym=DevText_Create=0x80302834 --defsym=DevText_GetGObj=0x80301FB4 --defsym=DevText_Show=0x80302810
          --defsym=DevText_HideCursor=0x80302AB0 --defsym=DevText_80302AC0=0x80302AC0
          --defsym=DevText_SetBGColor=0x80302B90 --defsym=DevText_SetScale=0x80302B10
          --defsym=DevText_Erase=0x80302BB0 --defsym=DevText_SetCursorXY=0x80302A3C
          --defsym=Toy_803060BC=0x803060BC --defsym=sprintf=0x80323CF4 --defsym=DevText_Print=0x80302BE4
          --defsym=OSReport=0x803456A8)
