# Guest code of the Wimbo's shedding lockstep test: the hit reaction written
# from its steps at its guest address, with its constants in a table of its
# own; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_wimbo_shed SOURCES item_wimbo_shed.s BASE 0x802E11E0
  LDFLAGS --defsym=it_8027B798=0x8027B798 --defsym=mpCollSetFacingDir=0x800436D8
          --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=TUL_JObjClearFlagsAll=0x80371F9C
          --defsym=it_802756D0=0x802756D0 --defsym=it_80274C88=0x80274C88 --defsym=it_80275474=0x80275474
          --defsym=it_802E15B0=0x802E15B0 --defsym=TUL_Randi=0x80380580 --defsym=Item_80268E5C=0x80268E5C)
