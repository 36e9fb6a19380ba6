# Guest code of the beam sword blade lockstep test: the blade scale and the
# swing tween's step written from their steps at their guest addresses; the
# assert and the dirty marking are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_sword_blade SOURCES item_sword_blade.s BASE 0x80284E30
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
