# Guest code of the shooting items' lockstep tests, each function written
# from its steps at its guest address; the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_scope_charge SOURCES ft_scope_charge.s BASE 0x800D79B4
  LDFLAGS --defsym=it_80291DAC=0x80291DAC --defsym=it_80291CF4=0x80291CF4
  --defsym=ftAnim_IsFramesRemaining=0x8006F238)
korv_guest_code(TARGET game_test_support NAME ft_held_item_point SOURCES ft_held_item_point.s BASE 0x800CDE94
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetupMatrix=0x80007D68 --defsym=PSMTXMultVec=0x80342AA8)
