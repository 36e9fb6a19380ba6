# Guest code of the red shell's slide lockstep test: its trail step, turn
# round, slide animations and ground-slide collision written from their
# steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_red_shell_slide SOURCES item_red_shell_slide.s BASE 0x8028CFE0
  LDFLAGS --defsym=it_8026D8A4=0x8026D8A4 --defsym=it_80272980=0x80272980 --defsym=it_80275444=0x80275444
          --defsym=it_802762BC=0x802762BC --defsym=it_80276348=0x80276348 --defsym=it_80276CB8=0x80276CB8
          --defsym=it_8028E170=0x8028E170 --defsym=efAsync_Spawn=0x800676F0 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
