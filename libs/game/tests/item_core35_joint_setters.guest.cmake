# Guest code of the joint-setter lockstep test, written from the steps of the
# joint lookup, the model replacement and the two scale setters with the
# joint accessors they carry inline, at their guest addresses; their callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_core35_joint_setters SOURCES item_core35_joint_setters.s BASE 0x80272CC0
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=TUL_JObjSetMtxDirty=0x800C6AFC --defsym=TUL_GObjObject_80390B0C=0x80390B0C
          --defsym=Item_802680CC=0x802680CC --defsym=Item_8026849C=0x8026849C
          --defsym=ftLib_GetScale=0x80086A0C --defsym=it_80275534=0x80275534
          --defsym=it_80274DFC=0x80274DFC --defsym=it_80274E44=0x80274E44)
