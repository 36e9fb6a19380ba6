# Guest code of the beam sword's blade lockstep test, written from the steps
# of its tween step and blade scale at their guest addresses; the assertion
# and the dirty marking are host stand-ins, the constants a table the test
# writes.
korv_guest_code(TARGET game_test_support NAME item_sword_scaling SOURCES item_sword_scaling.s BASE 0x80284E30
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
