# The versus scene's OnEnter, written from its steps, with the display-name
# tag code; and stand-ins for the string length and the text formatter.
korv_guest_code(TARGET game_test_support NAME patched_vs_enter SOURCES patched_vs_enter.s BASE 0x8016E934
  LDFLAGS --defsym=fn_8016E730=0x8016E730 --defsym=ifStatus_802F6EA4=0x802F6EA4
          --defsym=ifTime_CreateTimers=0x802F446C --defsym=ifStatus_802F665C=0x802F665C
          --defsym=fn_8016B7B4=0x8016B7B4 --defsym=fn_8016B7F8=0x8016B7F8 --defsym=strlen=0x803A6B00)
korv_guest_code(TARGET game_test_support NAME patched_vs_enter_library SOURCES patched_vs_enter_library.s
  BASE 0x803A6B00)
