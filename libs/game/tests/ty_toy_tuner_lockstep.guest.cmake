# Guest code of the trophy parameter tuner's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_tuner_lockstep SOURCES ty_toy_tuner_lockstep.s
  BASE 0x803062EC
  LDFLAGS --defsym=DevText_Erase=0x80302BB0 --defsym=DevText_SetCursorXY=0x80302A3C
          --defsym=DevText_Print=0x80302BE4 --defsym=sprintf=0x80323CF4)
