# Guest code of the spin-joint lockstep test, written from the steps of three
# spin-joint functions and of the joint accessors they carry inline, at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_core35_spin_joint SOURCES item_core35_spin_joint.s BASE 0x80274740
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
