# Guest code of the beam launcher's lockstep test: its spawn, level, cost,
# payment, shot, rest and flight collision written from their steps at their
# guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_beam_launcher SOURCES item_beam_launcher.s BASE 0x80291BE0
  LDFLAGS --defsym=Item_80268B5C=0x80268B5C --defsym=it_80298DEC=0x80298DEC --defsym=it_8026B390=0x8026B390
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026E15C=0x8026E15C --defsym=it_8026DF34=0x8026DF34)
